# SPDX-License-Identifier: GPL-2.0-or-later
# data/lemmas/verb_family.py: which member of its verb family a bgoffice verb joins.
#
# bgoffice gives a verb's inflection type but neither its aspect nor its transitivity; the
# family member says both ("az" imperfective, "da" perfective, a final "_" intransitive). The
# rules, in the order they are tried, are written out in RULES.md beside this file.
import os
import re

# Verb prefixes, longest first so that "пред" wins over "пре" and "под" over "по".
# "без-" is not among them: it builds verbs from nouns and adjectives ("безчестя" from "безчестие",
# "безпокоя"), which are imperfective; their perfectives take "об-" ("обезчестя").
PREFIXES = sorted(['въз', 'вз', 'до', 'за', 'из', 'изпод', 'ис', 'на', 'над', 'не',
                   'об', 'обез', 'от', 'пре', 'пред', 'при', 'про', 'по', 'под', 'раз', 'рас',
                   'съ', 'с', 'у', 'в', 'въ', 'о'], key=len, reverse=True)

# Unprefixed perfective verbs (simple perfectives of Bulgarian grammar).
SIMPLE_PERFECTIVE = set('''дам кажа купя пусна хвърля реша стана седна легна дойда мина чуя сторя
пратя стъпя лиша роня? бутна викна кимна метна ритна глътна хвана срещна почна пийна скокна
клекна кихна лъсна пукна рипна секна сгреша туря сложа оставя пуща? родя цапна плесна гътна
шибна хлътна щипна бодна видя сетя успея вържа върна кача благословя платя река скоча простя
пленя явя раня харижа даря спра опра'''.replace('?', '').split())

# Unprefixed imperfective verbs in -на (states, not single actions).
IMPERFECTIVE_NA = set('''гасна вехна мръзна съхна тегна кисна бледна гина вяхна жълтна зебна
линна мъркна пълна растна слабна тъна чезна тлея? вехна мокна пасна глъхна губна дъхна
гълтна пухна никна тихна мекна стина крепна'''.replace('?', '').split())

# Unprefixed imperfective verbs in -на whose "н" is the root's, not the mark of a single action:
# "жъна" ("жънеш", "жънейки"), "шепна" (to whisper), "дебна", "гъна", "мъкна", "рина", "плакна".
# Their prefixed verbs take an object as they do ("ожъна нивата", "изплакна чашата").
IMPERFECTIVE_ROOT_NA = set('жъна шепна дебна гъна мъкна рина плакна'.split())

# The states in -на whose prefixed verbs take no object either ("изсъхна", "угасна", "прокисна";
# "накисна бельото" is listed as taking one), "гълтна" is "глътна", "тегна" is spelt as "стегна"
# (to tighten).
STATES_NA = IMPERFECTIVE_NA - {'гълтна', 'тегна'}

# Roots (after the prefixes) of verbs that take no object, and the verbs themselves. A verb is
# intransitive when it, one of the listed verbs its prefixes come off to ("позастоя": "застоя",
# "стоя"), or the verb it is the secondary imperfective of ("политвам": "политна") is one of
# these, unless a verb on the way takes an object (TRANSITIVE_VERBS). By group:
INTRANSITIVE_ROOTS = set('''
стоя седя лежа вися клеча клекна стърча седна легна спя дремя бдя будувам живея съществувам пребивавам
присъствам отсъствам трая липсвам тежа
ходя вървя летя литна хвърча търча тичам бягам припкам припна хлуя нахлуя нахлувам коленича
бръкна цопна пльосна хвръкна хвръквам лъхна лъхам трябвам почина почивам бибикам плувам плавам пълзя лазя скитам бродя шетам лутам
щъкам кретам куцам куцукам препускам галопирам скоча скокна рипна рипам хукна тръгна тръгвам
пристигна пристигам замина заминавам падна падам рухна тупна стана дойда ида отида вляза влизам
изляза излизам сляза слизам бързам намина наминавам
звъня звънтя бръмча жужа пищя квича цвърча цвъртя скърцам скръцна шумя шумоля шушукам ръмжа лая
стена охкам пъшкам пухтя сумтя грухтя мяукам кукуригам кудкудякам чуруликам грача крякам квакам
блея муча цвиля рева плача ридая хлипам хълцам кашлям кихна кихам хъркам подсмърчам тракам тропам
трополя хлопам дрънча кънтя ехтя еча бумтя гърмя трещя пращя цъкам тиктакам клокоча бълбукам
ромоня шуртя свистя съскам фуча бъбря мънкам пелтеча звуча мълча млъкна джафкам джафна звънна
воня марширувам гракам гукам кукувам гъргоря скимтя писукам мрънкам хленча гъгна фъфля заеквам
заекна шушна джавкам пърхам тътна
блестя светя сияя тлея мъждукам искря трептя треперя тръпна зъзна кипя вря капя тека валя ръмя
пламтя пламна мигна мигам климна клюмна блесна
гния зрея раста расна мра умра умирам
смея хиля кикотя кискам тъжа скърбя тъгувам страдам ликувам тържествувам мечтая скучая мирея
гладувам боледувам гостувам пътувам царувам робувам воювам враждувам зимувам нощувам пирувам
вдовувам гуляя дежуря флиртувам дръзна дръзвам мога привикна свикна
навикна отвикна прекаля прекалявам
жълтея белея червенея зеленея синея бледнея остарея младея побелея мижа омекна
'''.split())

# Verbs used only with "се" or "си" ("смея се", "надявам се"): they have no passive participle.
# The prefixed verbs and secondary imperfectives of these follow them as above ("засмея се").
REFLEXIVE_ONLY = set('''
боя надявам страхувам усмихна усмихвам подсмихна подсмихвам сбогувам здрависам ръкувам появя
появявам стремя грижа съмнявам гордея осмеля осмелявам престраша намеся намесвам подиграя
подигравам присмея присмивам надсмея надсмивам инатя заинатя мусся цупя озъбя зъбя покая покайвам
разкая разкайвам отчая отчайвам вайкам тюхкам перча фукам шляя мотовилестя сгуша свра взра взирам
вторача вторачвам втурна втурвам юрна юрвам гмурна гмурвам подхлъзна подхлъзвам намечтая намечтавам
вманиача вманиачвам самозабравя самозабравям разотида разотивам
ояреня ожеля вслушам вслушвам заслушам заслушвам вгледам вглеждам загледам заглеждам
досетя досещам сетя сещам догадя догаждам случа случвам стъмня смрачи съмна развидели чудя
провиня провинявам домогна домогвам разбърборя
наслаждавам наслаждам насладя любувам съгласявам съглася шегувам пошегувам поинтересувам състезавам
сражавам надпреварвам вкопча вкопчвам натъкна натъквам преструвам престоря престорвам
сбъдна сбъдвам сдобия сдобивам усъмня усъмнявам спогодя спогаждам стъписам
стъписвам старая постарая кахъря срамувам двоумя поколебая нуждая озъртам озърна съвзема
съвземам умилквам гнуся разприказвам допитам допитвам привидя привиждам справя справям леня
маймуня вманиачавам поклоня покланям зарека заричам изхитря изхитрявам налокам налоквам замогна замогвам
присторя присторвам подгърбя подгърбвам пречкам раззеленя раззеленявам пооперя пообаждам
приводня приводнявам сджафкам сджафквам осланявам
'''.split())

# Verbs no rule finds that take no object, by group; unlike the roots, their prefixed verbs do
# not follow them ("стъпя", but "престъпя закона"; "боря се", but "преборя", "оборя довода";
# "явя се", but "обявя", "проявя"; "колебая се", but "разколебая"; "горещя се", but "нагорещя"),
# their secondary imperfectives do.
INTRANSITIVE_VERBS = set('''
запляскам
вкисна опадна опадам опадвам поопадам захождам залягам призлея призлявам втръсна втръсвам
доскучая доскучавам домързи домързява буксувам векувам бълникам заприличам приличам
абдикирам агитирам агонизирам акостирам акуширам апелирам асистирам атрофирам банкрутирам
вегетирам вибрирам гастролирам гравитирам дебютирам дегенерирам дезертирам дерайлирам дефилирам
дуелирам еволюирам емигрирам имигрирам мигрирам експериментирам експлодирам жестикулирам
импонирам капитулирам катастрофирам кокетирам колабирам концертирам кореспондирам кулминирам
лавирам маневрирам манкирам мутирам осцилирам парадирам паразитирам партнирам пикирам позирам
полемизирам претендирам просперирам прогресирам регресирам протестирам пружинирам пулсирам
реагирам реванширам резонирам рикоширам салютирам симпатизирам спринтирам сърфирам теоретизирам
тремолирам триумфирам уринирам фалирам фигурирам финиширам флуоресцирам фосфоресцирам
функционирам халюцинирам хармонирам циркулирам шофирам фантазирам морализирам иронизирам
интервенирам пледирам блъфирам конспирирам телефонирам хипертрофирам контрастирам
боря явя явявам опасявам колебая горещя стъпя пристъпя постъпя встъпя слънчасам слънчасвам изпатя изпащам кръвясам кръвясвам
противостоя равноотстоя
идвам живвам живявам зейвам летувам личавам лудувам момувам ергенувам хитрувам стърквам
сполитам натяквам подсмърквам извехтявам дотичвам изтичвам разтичвам захладя застудя
служа прислужа прислужвам услужа услужвам недовиждам недочувам отям отядам напълнявам
надработя баялдисвам кабардисам кабардисвам кандисам кандисвам назлъндисам назлъндисвам съкълдисам
съкълдисвам уйдисам уйдисвам чалдисам чалдисвам агня
аварирам заничам надничам гранича офейкам възразя възразявам вредя навредя навреждам вреждам
присегна присягам туткам измирам попреча попречвам
спомня спомням понавявам надя замърморя замърморвам проплаквам светвам
'''.split())

def _read_verbs_without_object():
    """verbs_without_object.txt: the roots that pass their lack of an object on to their prefixed
    verbs, the reflexive-only roots that do, and the verbs that keep it to themselves."""
    roots, reflexive, verbs = set(), set(), set()
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'verbs_without_object.txt')
    for number, line in enumerate(open(path, encoding='utf-8'), 1):
        fields = line.split('#')[0].split()
        if not fields:
            continue
        if len(fields) != 3 or fields[1] not in ('I', 'R') or fields[2] not in ('root', 'self'):
            raise SystemExit('%s:%d: want "verb I|R root|self"' % (path, number))
        verb, kind, scope = fields
        (verbs if scope == 'self' else reflexive if kind == 'R' else roots).add(verb)
    return roots, reflexive, verbs


_roots, _reflexive, _verbs = _read_verbs_without_object()
INTRANSITIVE_ROOTS |= _roots
REFLEXIVE_ONLY |= _reflexive
INTRANSITIVE_VERBS |= _verbs
# Every verb a list says takes no object itself.
NO_OBJECT = INTRANSITIVE_ROOTS | REFLEXIVE_ONLY | INTRANSITIVE_VERBS

# Verbs that take an object although a rule above would make them intransitive, by line: those
# whose root takes none but they do ("преживея беда", "осмея някого", "обходя града", "изгледам
# филма", "извървя пътя", "нападна врага", "прескоча оградата", "посетя музея", "усетя болка",
# "сполетя", "изтръгна", "облегна главата", "приспя детето", "оскърбя", "завоювам свобода",
# "премълча истината", "излежа присъда"); verbs of the same spelling as an intransitive one ("вия"
# to wind: "навия", "увия", "обвия" make "навит", "увит", "обвит"; "вия" to howl is not told
# apart; "сваля", "проваля", "поваля", "разваля" of the old "валя" to fell, not "валя" to rain);
# verbs mostly used with "се" that also take an object, with their common participles ("намеся
# някого": "намесен", "учудя": "учуден", "вторача очи": "вторачен", "сгуша глава": "сгушен",
# "заслушам доклада": "заслушан"); the verbs of the types without a passive participle that take
# an object ("зная", "дължа", "гълча", "смая", "отчая", "завра"); and by-forms the other rules take
# for intransitive ("тикам", "възпрепятствам", "оголвам"); verbs whose passive participle is an
# everyday word although their root mostly takes a preposition: "повлиян от", "стрелян в гърдите",
# "прослужените години"; verbs that take an object where their root or ending says they take
# none ("подшушна новината", "гледката ме погнуси", "сгромолясам камъка", "раззина уста").
TRANSITIVE_VERBS = set('''
преживея изживея надживея доживея проживея осмея разсмея презрея преодолея жалея зарея закопчея
откопчея разкопчея
удостоя отстоя оспоря оспорвам обходя обхождам изходя извървя прелетя прелитам облетя облитам
преплувам преплавам надбягам изпреваря надживея надраствам накисна накисвам закисна
чувствам почувствам прочувствам приветствам председателствам предшествам напътствам
облагодетелствам облагоприятствам покровителствам засвидетелствам освидетелствам
преосвидетелствам усъвършенствам издействам задействам изплагиатствам плагиатствам заимствам
разтъжа разтъжавам натъжа натъжавам разходя поразходя разхождам
взаимствам продоволствам съпътствам чествам вия
сваля свалям посваля проваля провалям поваля повалям разваля развалям
нападна нападам приспадна приспадам облегна облягам възседна възсядам
прескоча прескачам прескокна прескоквам надскоча надскачам надрасна надраста
избродя изброждам избродвам пребродя преброждам пребродвам споходя спохождам спохаждам находя нахождам
сполетя сполетявам изтръгна изтръгвам вдъхна вдъхвам възвися възвисявам извися извисявам
осветя осветявам освещавам просветя просветявам
приспя приспивам проспя проспивам проумея проумявам оскърбя оскърбявам наскърбя наскърбявам
насъскам насъсквам ошетам ошетвам завоювам извоювам преболедувам премълча премълчавам
излежа излежавам доизлежа
учудя учудвам поучудя поучудвам посетя посещавам усетя усещам предусетя предусещам подсетя подсещам
намеся намесвам понамеся вманиача вторача вторачвам втрещя втрещвам втрещявам
сгуша сгушвам загледам заглеждам заслушам заслушвам
гълча нагълча сгълча нагълчавам сгълчавам дължа зная смая смайвам омая омайвам замая замайвам
главозамая главозамайвам бая обая обайвам отчая отчайвам вая извая касая налая изтрая
вра въвра завра подвра провра
възпрепятствам изходатайствам предчувствам оголвам оголявам оживявам тупвам изстрадам изстрадвам
съгласувам изседя изседявам накапя накапвам закапя закапвам окапя окапвам изгуляя изгулявам
коронясам коронясвам стрясвам облъхна облъхам облъхвам измънкам измънквам налазя налазвам
смръкна смръквам всмръкна всмръквам смъркам смърквам ревнувам
повлияя повлиявам стрелям прослужа прослужвам затрудя
подшушна подшушвам погнуся погнусявам сгромолясам сгромолясвам раззина раззинвам
'''.split())

# Imperfective verbs that look prefixed ("помня" is not "по" + "мня", "върша" not "въ" + "рша").
IMPERFECTIVE_LOOKALIKES = set('''помня позоря сърдя сълзя искря вървя върша вършея въртя смуча
свиря споря вредя стърча стеля свидя влека следя срамя унася строя вестя'''.split())

# Roots in -ея of verbs that do take an object: actions, not changes of state ("посея нива",
# "изпея песен", "овладея положението", "залюлея люлката").
TRANSITIVE_EYA = set('сея вея лея грея пея владея люлея вършея лелея пилея'.split())

# Verbs bgoffice lists under 178 (aorist in -ах: "лежах", "мълчах") whose aorist is in -их:
# they go to 176 ("уча", "учих", "учен"), and whether they take an object. Those that bgoffice
# lists under 176 as well ("задължа", "наближа") lose only their 178 line.
AORIST_IH = {
    'продължа': (False, '"продължих", "продължен": from "дълъг", not "дължа"'),
    'удължа': (False, '"удължих", "удължен"'),
    'задължа': (False, '"задължих", "задължен"'),
    'издължа': (False, '"издължих" (mostly "издължа се"), "издължен"'),
    'множа': (False, '"множих"; the root of "умножа", "размножа"'),
    'намножа': (False, '"намножих"'),
    'умножа': (False, '"умножих", "умножен"'),
    'размножа': (False, '"размножих", "размножен"'),
    'озвуча': (False, '"озвучих", "озвучен": from "звук", not "звуча"'),
    'нажежа': (False, '"нажежих", "нажежен"'),
    'понажежа': (False, '"понажежих", "понажежен"'),
    'вгорча': (False, '"вгорчих", "вгорчен"'),
    'наближа': (True, '"наближих", "наближи": the time draws near'),
    'понаближа': (True, '"понаближих"'),
    'противореча': (True, '"противоречих": contradicts someone (dative)'),
    'наивнича': (True, '"наивничих": a verb in -нича from a noun'),
    'сплетнича': (True, '"сплетничих": a verb in -нича from a noun'),
    'съучастнича': (True, '"съучастничих": a verb in -нича from a noun'),
}

# Lines of bgoffice dropped because the verb is also listed under its right type: "вървя" and its
# prefixed verbs are listed under 177 ("вървях", "вървял") and, wrongly, under 173 ("вървих").
DROPPED_LINES = {('вървя', '173'), ('извървя', '173'), ('навървя', '173'), ('развървя', '173')}


def corrected_type(verb, bg):
    """The bgoffice type a verb's line is taken as, or None when the line is dropped."""
    if (verb, bg) in DROPPED_LINES:
        return None
    if bg == '178' and verb in AORIST_IH:
        return '176'
    return bg


# Endings of the secondary imperfectives (types 186, 187) made from a perfective stem.
SECONDARY_ENDINGS = ('ам', 'ям', 'вам', 'явам', 'авам')
# The consonant changes at the end of the stem when the secondary imperfective is made
# ("въведа" - "въвеждам", "облека" - "обличам").
STEM_CONSONANTS = (('зд', 'жд'), ('ст', 'щ'), ('д', 'жд'), ('т', 'щ'), ('з', 'ж'), ('с', 'ш'),
                   ('к', 'ч'), ('г', 'ж'))
# The vowel changes of the last syllable of the stem ("донеса" - "донасям", "облека" - "обличам").
STEM_VOWELS = (('о', 'а'), ('е', 'а'), ('е', 'и'), ('е', 'я'))

# Endings by which a verb of types 186, 187 is told to be the secondary imperfective of a listed
# verb: those above and "-увам" ("купя" - "купувам"), "-ивам" ("изпия" - "изпивам"), "-йвам"
# ("покая" - "покайвам").
IMPERFECTIVE_ENDINGS = SECONDARY_ENDINGS + ('увам', 'ивам', 'йвам')
# Changes that go only with "-вам": the present stem's softened consonant comes back ("разкажа" -
# "разказвам", "опиша" - "описвам", "поплача" - "поплаквам", "излъжа" - "излъгвам"), and the "н"
# of "-ня" falls ("опразня" - "опразвам").
VAM_CONSONANTS = (('ж', 'з'), ('ж', 'г'), ('ш', 'с'), ('ч', 'к'), ('н', ''))
# Whole endings of a stem with their imperfectives: "предложа" - "предлагам", "допусна" -
# "допускам" (and the older "допущам"), "стресна" - "стряскам" (but "впръсна", "впръскам" are
# both perfective), "хвана" - "хващам", "отида" - "отивам", "дойда" - "дохождам", "превърна" -
# "превръщам", "обърна" - "обръщам", "помогна" - "помагам", "стегна" - "стягам", "напрегна" -
# "напрягам", "въздъхна" - "въздишам", "вляза" - "влизам"
# (the stem of a verb in -на is taken without "на", that of a verb in -ра without "а").
STEM_ENDINGS = (('лож', 'лагам'), ('пус', 'пускам'), ('трес', 'тряскам'), ('хван', 'хващам'),
                ('ид', 'ивам'),
                ('йд', 'хождам'), ('вър', 'връщам'), ('обър', 'обръщам'), ('пус', 'пущам'),
                ('мог', 'магам'), ('тег', 'тягам'), ('прег', 'прягам'), ('въздъх', 'въздишам'),
                ('ляз', 'лизам'))
# Only for verbs in -ра: "запра" - "запирам", "разтра" - "разтирам".
STEM_ENDINGS_RA = (('пр', 'пирам'), ('тр', 'тирам'))
# Roots whose verb in -на has its imperfective in plain "-ам": "стигна" - "стигам", "дигна" -
# "дигам", "падна" - "падам", "срещна" - "срещам", "легна" - "лягам", "седна" - "сядам". For other roots the verb in "-ам" is an
# imperfective of its own whose prefixed verbs are perfective ("викам" - "навикам", "бутам" -
# "побутам", "гледам" - "погледам"), though "викна", "бутна", "погледна" are listed too.
NA_PAIRS = ('стиг', 'диг', 'пад', 'срещ', 'лег', 'сед')

# Imperfective verbs whose first letters look like a prefix before a listed verb but that are not
# made from that verb (or not as a perfective): states and relations.
IMPERFECTIVE_PREFIXED = {
    'завися': 'depends; not "hang" (вися)',
    'състоя': '"състоя се" consists of; not a perfective of "стоя"',
    'предстоя': 'lies ahead ("предстоящ")',
    'принадлежа': 'belongs ("принадлежащ")',
    'подлежа': 'is subject to ("подлежащ")',
    'належа': 'is needed ("належащ")',
    'съдържам': 'contains; "държам" is a by-form of "държа"',
    'поддържам': 'supports; its perfective "поддържа" is not listed',
    'подравнявам': 'evens out; its perfective "подравня" is not listed',
    'взаимствам': 'a by-form of "заимствам", not "в" + "заимствам"',
    'въздействам': 'acts upon, like "действам"',
    'съдействам': 'assists, like "действам"',
    'съчувствам': 'sympathises, like "чувствам"',
    'разглаголствам': 'holds forth',
    'продоволствам': 'supplies food',
    'предшествам': 'precedes; not "пред" + "шествам"',
    'използвам': 'uses; both aspects ("използвайки", "използван"), like "ползвам"',
    'използувам': 'a by-form of "използвам"',
    'преследвам': 'pursues; "последвам" is the perfective of "следвам", these are not',
    'разследвам': 'investigates',
    'обследвам': 'examines',
    'разочаровам': 'disappoints; both aspects ("разочароващ", "разочарован")',
    'изследвам': 'studies; no perfective of it ("изследващ", "изследвайки")',
    'събеседвам': 'converses, like "беседвам"; "побеседвам" is the perfective',
    'съзидам': 'creates (bookish); not "съ" + "зидам" made perfective',
    'съсъществувам': 'coexists, like "съществувам"',
    'възпрепятствам': 'hinders; both aspects ("възпрепятстващ", "възпрепятстван")',
    'предчувствам': 'has a foreboding of, like "чувствам"',
    'доминирам': 'a loan, not "до" + "минирам"',
    'подозирам': 'a native verb, not "по" + "дозирам"',
    'заподозирам': 'the imperfective of "заподозра"',
    'прогресирам': 'a loan, not "про" + "гресирам"',
    'презастраховам': 'reinsures; both aspects, like "застраховам"',
    'задрямвам': 'dozes off; the imperfective of "задремя", not "за" + "дрямвам" made perfective',
    'препарирам': 'a loan, not "пре" + "парирам"',
}

# The verbs whose one-letter prefix stands before a vowel.
PREFIXED_BEFORE_VOWEL = {'уясня', 'оагня'}


def short_form(verb):
    """The verb in -ствам of a by-form in -ствувам ("чувствувам": "чувствам"); the lists name only
    the short form."""
    return verb[:-7] + 'ствам' if verb.endswith('ствувам') else verb


def strip_prefix(verb, lemmas):
    if verb.startswith('полу') and len(verb) >= 8 and verb[4:] in lemmas:
        return verb[4:], 'полу'
    return _strip_prefix(verb, lemmas)


def _strip_prefix(verb, lemmas):
    """The verb without its prefixes when what remains is a listed verb ("прочета": "чета",
    "про"), and the prefixes; the verb itself and '' when there is none. A one-letter prefix
    counts only right before a listed verb: "в", "о", "с", "у" begin many roots ("успея" is not
    "у" + "с" + "пея", "овдовея" not "о" + "в" + "довея"), and before a vowel only in
    PREFIXED_BEFORE_VOWEL ("сумирам" is not "с" + "умирам", "суча" not "с" + "уча", "заповядвам"
    not "за" + "по" + "в" + "ядвам"). The imperfective look-alikes have no prefix ("смуча" is not "с" +
    "муча")."""
    if verb in IMPERFECTIVE_LOOKALIKES:
        return verb, ''
    for p in PREFIXES:
        if verb.startswith(p) and len(verb) - len(p) >= 2:
            rest = verb[len(p):]
            if len(p) == 1 and rest[0] in 'аеиоуъюя' and verb not in PREFIXED_BEFORE_VOWEL:
                continue
            if rest in lemmas:
                return rest, p
            if len(p) == 1:
                continue
            inner = _strip_prefix(rest, lemmas)
            if inner[1]:
                return inner[0], p + inner[1]
    return verb, ''


def root_chain(verb, lemmas):
    """The listed verbs left as prefixes come off one by one: "доизлея": "излея", "лея"."""
    chain = []
    root, prefix = strip_prefix(verb, lemmas)
    while prefix:
        chain.append(root)
        root, prefix = strip_prefix(root, lemmas)
    return chain


def stem_variants(stem):
    """The stem as it is and with the consonant and vowel changes of secondary imperfectives."""
    out = {stem}
    for old, new in STEM_CONSONANTS:
        if stem.endswith(old):
            out.add(stem[:-len(old)] + new)
            break
    for s in list(out):
        for i in range(len(s) - 1, max(len(s) - 3, 0) - 1, -1):
            for old, new in STEM_VOWELS:
                if s[i] == old:
                    out.add(s[:i] + new + s[i + 1:])
            if s[i] in 'аеиоуъюя':
                break
    return out


def has_secondary_imperfective(verb):
    """Whether a verb of types 186, 187 is the secondary imperfective of this one."""
    for stem in stem_variants(verb[:-1]):
        for ending in SECONDARY_ENDINGS:
            if stem + ending in _secondary:
                return True
    return False


def imperfective_stems(verb, bg):
    """The stems a secondary imperfective of a verb of bgoffice type bg is made from, each with
    whether plain "-ам", "-ям" is kept from it: for a verb in -на only with the roots of NA_PAIRS,
    for a verb in -ея, -ая, … never ("страдая" and "страдам" are one verb)."""
    if bg in ('186', '187', '146', '146a') and verb.endswith(('ам', 'ям')):
        return [(verb[:-2], True), (verb[:-1], True)]        # "изчакам", "предам"
    if bg.startswith(('152', '153')) and verb.endswith('на'):
        return [(verb[:-2], verb[:-2].endswith(NA_PAIRS)), (verb[:-1], True)]  # "погледна"
    if verb.endswith(('ея', 'ая', 'ия', 'уя', 'оя')):
        return [(verb[:-2], False), (verb[:-1], True)]       # "узрея", "позная", "покрия"
    return [(verb[:-1], True)]                               # "пратя", "прочета"


def imperfective_forms(verb, bg):
    """The verbs in -ам, -ям that would be secondary imperfectives of this verb."""
    out = set()
    for stem, plain in imperfective_stems(verb, bg):
        for s in stem_variants(stem):
            # A stem in -к, -г of a verb in -ка, -га always changes it ("изтека" - "изтичам",
            # "облека" - "обличам"): "натека" is no perfective of "натиквам".
            if verb.endswith(('ка', 'га')) and s.endswith(('к', 'г')):
                continue
            # ... while a verb in -кам, -гам keeps it ("затъркам" - "затърквам": no partner of
            # "затърчавам").
            if verb.endswith(('кам', 'гам')) and s[-1:] in 'чж' and stem[-1:] in 'кг':
                continue
            # о, е → а goes with -ям, or -ам after ж, ч, ш, щ ("отговоря" - "отговарям",
            # "донеса" - "донасям", "скоча" - "скачам"), not with -ам ("зацепя" - "зацапам").
            to_a = len(s) == len(stem) and any(a in 'ое' and b == 'а' for a, b in zip(stem, s))
            # A verb in -ра after a consonant makes its imperfective in -ирам only ("презра" -
            # "презирам", "умра" - "умирам"; no partner of "презрявам").
            bare_ra = verb.endswith('ра') and verb[-3:-2] not in 'аеиоуъюя' and s == stem
            # The stem of a verb in -на with its "н" changes no vowel ("ревна" is no perfective
            # of "равнявам").
            if bg.startswith(('152', '153')) and stem.endswith('н') and s != stem:
                continue
            for ending in IMPERFECTIVE_ENDINGS if not bare_ra else ():
                if ending in ('ам', 'ям') and not plain:
                    continue
                # The short stem of a verb in -ея, -ая, -ия takes -явам, -авам, not -вам
                # ("узрея" - "узрявам", "изпия" - "изпивам"; "припия" is no partner of "припвам").
                if ending == 'вам' and not plain and verb.endswith(('ея', 'ая', 'ия', 'уя', 'оя')):
                    continue
                # A verb in -на keeps the vowel before "н" ("почина" - "почивам", "загина" -
                # "загивам"); "почна" is no partner of "почивам".
                if ending == 'ивам' and not plain and verb.endswith('на'):
                    continue
                if to_a and ending == 'ам' and not s.endswith(('ж', 'ч', 'ш', 'щ')):
                    continue
                # A verb in -ам changes no vowel for a partner in plain -ам: "запляскам" (to start
                # clapping) is no imperfective of "заплескам" (to splash).
                if ending == 'ам' and verb.endswith(('ам', 'ям')) and len(s) == len(stem) and any(
                        a != b and b in 'аеиоуъюя' for a, b in zip(stem, s)):
                    continue
                # A verb in -я keeps its soft stem in -ям ("хвърля" - "хвърлям"); plain -ам after
                # the same stem is another verb ("скъсам" is a perfective of its own, no partner
                # of "скъся").
                if ending == 'ам' and s == stem and verb.endswith('я') and not verb.endswith(
                        ('ея', 'ая', 'ия', 'уя', 'оя')):
                    continue
                # е → я goes with -ам ("поседна" - "посядам") and, in a verb in -на, with -вам
                # ("завехна" - "завяхвам"), never in a verb in -я: "повярвам" is the perfective of
                # "вярвам", no partner of "поверя" ("поверявам").
                if ending == 'вам' and not verb.endswith('на') and len(s) == len(stem) and any(
                        a == 'е' and b == 'я' for a, b in zip(stem, s)):
                    continue
                out.add(s + ending)
            for old, new in VAM_CONSONANTS if not verb.endswith(('ка', 'га')) else ():
                if s.endswith(old):
                    out.add(s[:len(s) - len(old)] + new + 'вам')
            for old, new in STEM_ENDINGS + (STEM_ENDINGS_RA if verb.endswith('ра') else ()):
                if s.endswith(old):
                    out.add(s[:len(s) - len(old)] + new)
    out.discard(verb)
    return out


_lemmas = None
_types = None
_secondary = None
_imperfective_of = None
_bg_of = None


def set_lemmas(verbs_by_type):
    """verbs_by_type: bgoffice type -> its verbs; used for the prefix test."""
    global _lemmas, _types, _secondary, _imperfective_of, _bg_of
    _types = verbs_by_type
    _bg_of = {w: bg for bg, ws in sorted(verbs_by_type.items()) for w in ws}
    _lemmas = {w for ws in verbs_by_type.values() for w in ws}
    _secondary = set(verbs_by_type.get('186', [])) | set(verbs_by_type.get('187', []))
    _imperfective_of = {}
    for bg, verbs in verbs_by_type.items():
        for w in verbs:
            for f in imperfective_forms(w, bg) & _secondary:
                _imperfective_of.setdefault(f, set()).add(w)
    # A simple imperfective has no secondary imperfective: "тикам" is none of "тека".
    simple = {w for w in _lemmas if not strip_prefix(w, _lemmas)[1] and aspect(w, _bg_of[w])[0] == 'az'}
    _imperfective_of = {f: ws - simple for f, ws in _imperfective_of.items() if ws - simple}
    # Nor is a secondary imperfective made from any other imperfective: "изоставам" is one of
    # "изостана" only, not of "изоставям" (the imperfective of "изоставя").
    imperfective = {w for ws in _imperfective_of.values() for w in ws if aspect(w, _bg_of[w])[0] == 'az'}
    _imperfective_of = {f: ws - imperfective for f, ws in _imperfective_of.items() if ws - imperfective}


def secondary_partner(verb):
    """A listed verb whose secondary imperfective this verb in -ам, -ям is ("изпращам":
    "изпратя"; "изчаквам": "изчакам"), or ''."""
    return min(_imperfective_of.get(verb, ()), default='')


def aspect_am(verb):
    """Aspect of a verb of types 186, 187 (-ам, -ям). A prefixed verb whose unprefixed verb is
    listed is perfective ("нарисувам", "побързам", "изчакам", "огледам") unless it is the
    secondary imperfective of a listed verb ("изпращам" of "изпратя", "изчаквам" of "изчакам",
    "поглеждам" of "погледна"), or a prefix other than "за-", "на-", "из-" stands before one
    ("поскътвам": "скътвам" of "скътам").
    Unprefixed verbs and those whose prefix chain begins with "не-" ("недоволствам")
    are imperfective."""
    if short_form(verb) in IMPERFECTIVE_PREFIXED or verb.startswith('без'):
        return 'az'
    root, prefix = strip_prefix(verb, _lemmas)
    if not prefix or prefix.startswith('не'):
        return 'az'
    if secondary_partner(verb):
        return 'az'
    # A prefix before a secondary imperfective mostly makes one too ("поскътвам", "сгризвам"),
    # but "за-", "на-", "из-" make perfectives of it ("заизлизам", "заприглаждам", "наизлизам").
    if not prefix.startswith(('за', 'на', 'из')) and secondary_partner(root):
        return 'az'
    return 'da'


def aspect(verb, bg):
    """'az' or 'da', and a reason when the rules only guessed."""
    # "полу-" keeps the aspect of the verb it stands before ("полуотварям", "полузатрупам").
    if verb.startswith('полу') and verb[4:] in _bg_of:
        return aspect(verb[4:], _bg_of[verb[4:]])
    if bg in ('186', '187'):
        return aspect_am(verb), ''
    if verb in IMPERFECTIVE_PREFIXED:
        return 'az', ''
    if verb.startswith('без') or verb in IMPERFECTIVE_LOOKALIKES:
        return 'az', ''
    # Verbs in -нича after a consonant are made from nouns in -ник ("сътрудник", "сътруднича") and
    # are imperfective; "огранича" comes from "граница".
    if verb.endswith('нича') and len(verb) > 4 and verb[-5] not in 'аеиоуъюя':
        return 'az', ''
    # "против-" is no verbal prefix ("противя се", "противореча", "противостоя"); the verbs with
    # "противо-" before "по-" are perfective ("противопоставя").
    if verb.startswith('против') and not verb.startswith('противопо'):
        return 'az', ''
    if verb.startswith('обез'):
        return 'da', ''
    root, prefix = strip_prefix(verb, _lemmas)
    if prefix:
        return 'da', ''
    # A one-letter prefix before a root that is not listed ("освободя", "успокоя", "включа"): the
    # verb is perfective when a secondary imperfective of it is listed ("освобождавам"). Short
    # verbs are left out: simple imperfectives have iteratives of that shape ("стоя",
    # "стоявам").
    if verb[:1] in 'восу' and len(verb) >= 6 and has_secondary_imperfective(verb):
        return 'da', ''
    # Five letters: only a partner that keeps the whole stem and adds -явам, -авам counts ("скъся" -
    # "скъсявам", "влоша" - "влошавам", "утеша" - "утешавам"); the iteratives of simple imperfectives
    # change it or take a bare -вам ("светя" - "светвам", "ставя" - "ставам").
    if (verb[:1] in 'восу' and len(verb) == 5 and verb not in IMPERFECTIVE_LOOKALIKES
            and {verb[:-1] + 'явам', verb[:-1] + 'авам'} & _secondary):
        return 'da', ''
    if verb in SIMPLE_PERFECTIVE:
        return 'da', ''
    # A one-letter prefix before a root that is no verb of its own but that longer prefixes take:
    # "внеса", "снеса", "сведа" beside "донеса", "отнеса", "доведа". Roots of a vowel ("уча",
    # "сея") or of two letters are left out.
    if (verb[:1] in 'восу' and verb[1] not in 'аеиоуъюя' and len(verb) >= 5
            and any(p + verb[1:] in _lemmas for p in PREFIXES if len(p) >= 2 and p != 'не')):
        return 'da', ''
    if bg in ('152', '152a', '153'):
        if verb in IMPERFECTIVE_NA or verb in IMPERFECTIVE_ROOT_NA:
            return 'az', ''
        # A single action in -на ("викна") is perfective; a state in -на ("съхна") is not.
        return 'da', ''
    for p in PREFIXES:
        # "не-" mostly builds verbs from nouns ("нежнича"), which are imperfective.
        if len(p) >= 2 and p != 'не' and verb.startswith(p) and len(verb) - len(p) >= 3:
            if has_secondary_imperfective(verb):
                return 'da', ''
            return 'da', 'starts with the prefix "%s" but "%s" is not a listed verb' % (p, verb[len(p):])
    return 'az', ''


def _own_intransitive(verb, bg):
    """Whether the verb itself, without looking at the verbs it is made from, takes no object."""
    if verb in AORIST_IH:
        return AORIST_IH[verb][0]
    if verb in TRANSITIVE_VERBS or short_form(verb) in TRANSITIVE_VERBS:
        return False
    if bg in ('145b', '150a', '162', '178'):
        return True
    if verb in NO_OBJECT or short_form(verb) in NO_OBJECT:
        return True
    # Verbs in -ясам, -ясвам made from nouns and adjectives name a change of state: "ръждясам",
    # "мухлясам", "каталясам" (the short "блясвам", "трясвам" are other verbs).
    if verb.endswith(('ясам', 'ясвам')) and len(verb) >= 8:
        return True
    # "само-" verbs have oneself for their object: "самоубия се", "самозалепвам се".
    if verb.startswith('само'):
        return True
    # Verbs in -нича from nouns in -ник name a way of behaving: "сътруднича", "наивнича".
    if verb.endswith('нича') and len(verb) > 4 and verb[-5] not in 'аеиоуъюя':
        return True
    # Verbs in -ствам from nouns in -ство likewise ("бедствам", "грабителствам", "кандидатствам",
    # "участвам", "властвам"); a vowel before "ст" is a root's ("израствам", "почиствам").
    # and their by-forms in -ствувам ("бедствувам"), also from nouns in -ичество
    # ("чиновничествам").
    for end in ('ствам', 'ствувам'):
        if verb.endswith(end) and (verb[-len(end) - 1:-len(end)] not in 'аеиоуъюя' or
                                   verb[:-len(end)].endswith(('уча', 'вла', 'иче'))):
            return True
    return None


def intransitive(verb, bg, depth=0):
    """Whether a verb of bgoffice type bg takes no object (its family member ends in "_")."""
    own = _own_intransitive(verb, bg)
    if own is not None:
        return own
    for v in root_chain(verb, _lemmas):
        if v in TRANSITIVE_VERBS:
            return False
        if v in INTRANSITIVE_ROOTS or v in REFLEXIVE_ONLY:
            return True
    # A verb in -на made from a state in -на ("изсъхна", "угасна", "потъна"); not "тегна" (to
    # weigh), which is spelt as "стегна", "затегна" (to tighten).
    if bg in ('152', '152a', '153') and (STATES_NA & set([verb] + root_chain(verb, _lemmas))):
        return True
    if bg in ('160', '160a', '164') and not TRANSITIVE_EYA & set([verb] + root_chain(verb, _lemmas)):
        return True
    # A secondary imperfective takes an object when its perfective does ("политвам": "политна").
    # With several such verbs it takes one when any of them does ("оживявам": "оживея",
    # "оживя").
    partners = _imperfective_of.get(verb, ()) if bg in ('186', '187') and depth < 2 else ()
    if partners:
        return all(intransitive(p, _bg_of[p], depth + 1) for p in partners)
    # A prefix before a secondary imperfective leaves its transitivity ("понараствам":
    # "нараствам" of "нарасна").
    chain = root_chain(verb, _lemmas)
    if bg in ('186', '187') and chain and depth < 2 and _imperfective_of.get(chain[0]):
        return intransitive(chain[0], _bg_of[chain[0]], depth + 1)
    return False


def classify(verb, fam, bg, names):
    """The row name a verb of bgoffice type bg, in our family fam, gets, and why it is a guess."""
    if fam in names:
        return fam, ''
    asp, why = aspect(verb, bg)
    intr = intransitive(verb, bg)
    if fam == '1811':
        return '1811da', why
    name = fam + asp + ('_' if intr else '')
    if name not in names:
        name = fam + asp
    return name, why
