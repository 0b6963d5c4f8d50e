/*
 * Looks up languages and countries by their codes, and a country's code and rough time offset by
 * its enumeration value. Two constant tables hold the data, and each lookup walks one of them from
 * the top and stops at the first match. A lookup that finds nothing reports it through its return
 * value and does not throw. A caller can therefore chain GetCountryFromCode into
 * GetApproximateUtcTimeOffset, but has to test for INVALID in between if an unknown country
 * matters.
 */
#include "foundation/KLocaleInfo.h"

#include "engine/core/Text.h"
#include "foundation/KErrors.h"

namespace KestLib::KLocaleInfo {

namespace {

using enum KLanguages;
using enum KCountries;

// clang-format off
constexpr std::pair<KLanguages, std::string_view> LanguageCodes[] = {
    {Afar, "aa"}, {Abkhazian, "ab"}, {Afrikaans, "af"}, {Akan, "ak"}, {Albanian, "sq"}, {Amharic, "am"}, {Arabic, "ar"},
    {Aragonese, "an"}, {Armenian, "hy"}, {Assamese, "as"}, {Avaric, "av"}, {Avestan, "ae"}, {Aymara, "ay"},
    {Azerbaijani, "az"}, {Bashkir, "ba"}, {Bambara, "bm"}, {Basque, "eu"}, {Belarusian, "be"}, {Bengali, "bn"},
    {Bihari, "bh"}, {Bislama, "bi"}, {Bosnian, "bs"}, {Breton, "br"}, {Bulgarian, "bg"}, {Burmese, "my"},
    {Catalan, "ca"}, {Chamorro, "ch"}, {Chechen, "ce"}, {Chinese, "zh"}, {Chinese_Simplified, "zh-Hans"},
    {Chinese_Traditional, "zh-Hant"}, {Church_Slavic, "cu"}, {Chuvash, "cv"}, {Cornish, "kw"}, {Corsican, "co"},
    {Cree, "cr"}, {Czech, "cs"}, {Danish, "da"}, {Divehi, "dv"}, {Dutch, "nl"}, {Dzongkha, "dz"}, {English, "en"},
    {Esperanto, "eo"}, {Estonian, "et"}, {Ewe, "ee"}, {Faroese, "fo"}, {Fijian, "fj"}, {Finnish, "fi"}, {French, "fr"},
    {Western_Frisian, "fy"}, {Fulah, "ff"}, {Georgian, "ka"}, {German, "de"}, {Gaelic, "gd"}, {Irish, "ga"},
    {Galician, "gl"}, {Manx, "gv"}, {Greek, "el"}, {Guarani, "gn"}, {Gujarati, "gu"}, {Haitian, "ht"}, {Hausa, "ha"},
    {Hebrew, "he"}, {Herero, "hz"}, {Hindi, "hi"}, {Hiri_Motu, "ho"}, {Croatian, "hr"}, {Hungarian, "hu"}, {Igbo, "ig"},
    {Icelandic, "is"}, {Ido, "io"}, {Sichuan_Yi, "ii"}, {Inuktitut, "iu"}, {Indonesian, "id"}, {Inupiaq, "ik"},
    {Italian, "it"}, {Javanese, "jv"}, {Japanese, "ja"}, {Kalaallisut, "kl"}, {Kannada, "kn"}, {Kashmiri, "ks"},
    {Kanuri, "kr"}, {Kazakh, "kk"}, {Central_Khmer, "km"}, {Kikuyu, "ki"}, {Kinyarwanda, "rw"}, {Kirghiz, "ky"},
    {Komi, "kv"}, {Kongo, "kg"}, {Korean, "ko"}, {Kuanyama, "kj"}, {Kurdish, "ku"}, {Lao, "lo"}, {Latin, "la"},
    {Latvian, "lv"}, {Limburgan, "li"}, {Lingala, "ln"}, {Lithuanian, "lt"}, {Luxembourgish, "lb"},
    {Luba_Katanga, "lu"}, {Ganda, "lg"}, {Macedonian, "mk"}, {Marshallese, "mh"}, {Malayalam, "ml"}, {Maori, "mi"},
    {Marathi, "mr"}, {Malay, "ms"}, {Malagasy, "mg"}, {Maltese, "mt"}, {Mongolian, "mn"}, {Nauru, "na"}, {Navajo, "nv"},
    {South_Ndebele, "nr"}, {North_Ndebele, "nd"}, {Ndonga, "ng"}, {Nepali, "ne"}, {Norwegian_Nynorsk, "nn"},
    {Bokmal, "nb"}, {Norwegian, "no"}, {Chichewa, "ny"}, {Occitan, "oc"}, {Ojibwa, "oj"}, {Oriya, "or"}, {Oromo, "om"},
    {Ossetian, "os"}, {Panjabi, "pa"}, {Persian, "fa"}, {Pali, "pi"}, {Polish, "pl"}, {Portuguese, "pt"},
    {Pushto, "ps"}, {Quechua, "qu"}, {Romansh, "rm"}, {Romanian, "ro"}, {Rundi, "rn"}, {Russian, "ru"}, {Sango, "sg"},
    {Sanskrit, "sa"}, {Sinhala, "si"}, {Slovak, "sk"}, {Slovenian, "sl"}, {Northern_Sami, "se"}, {Samoan, "sm"},
    {Shona, "sn"}, {Sindhi, "sd"}, {Somali, "so"}, {Southern_Sotho, "st"}, {Spanish, "es"}, {Sardinian, "sc"},
    {Serbian, "sr"}, {Swati, "ss"}, {Sundanese, "su"}, {Swahili, "sw"}, {Swedish, "sv"}, {Tahitian, "ty"},
    {Tamil, "ta"}, {Tatar, "tt"}, {Telugu, "te"}, {Tajik, "tg"}, {Tagalog, "tl"}, {Thai, "th"}, {Tibetan, "bo"},
    {Tigrinya, "ti"}, {Tonga, "to"}, {Tswana, "tn"}, {Tsonga, "ts"}, {Turkmen, "tk"}, {Turkish, "tr"}, {Twi, "tw"},
    {Uighur, "ug"}, {Ukrainian, "uk"}, {Urdu, "ur"}, {Uzbek, "uz"}, {Venda, "ve"}, {Vietnamese, "vi"}, {Volapuk, "vo"},
    {Welsh, "cy"}, {Walloon, "wa"}, {Wolof, "wo"}, {Xhosa, "xh"}, {Yiddish, "yi"}, {Yoruba, "yo"}, {Zhuang, "za"},
    {Zulu, "zu"},
};

// Each row pairs a country with its code and its offset from UTC in whole hours, from -11 to 13.
// The braces fill KCountryInfo by position, so its code must stay ahead of its offset. There is
// one offset per country, even where a country spans several zones: the United States has -8 and
// Canada -5. India has 5, since half hours have no place here, and nothing in a row tells summer
// time from winter time.
constexpr std::pair<KCountries, KCountryInfo> CountriesInfo[] = {
    {AFGHANISTAN, {"AF", 4}}, {ALAND_ISLANDS, {"AX", 2}}, {ALBANIA, {"AL", 1}}, {ALGERIA, {"DZ", 1}},
    {AMERICAN_SAMOA, {"AS", -11}}, {ANDORRA, {"AD", 1}}, {ANGOLA, {"AO", 1}}, {ANGUILLA, {"AI", -4}},
    {ANTARCTICA, {"AQ", 0}}, {ANTIGUA_AND_BARBUDA, {"AG", -4}}, {ARGENTINA, {"AR", -3}}, {ARMENIA, {"AM", 4}},
    {ARUBA, {"AW", -4}}, {AUSTRALIA, {"AU", 9}}, {AUSTRIA, {"AT", 1}}, {AZERBAIJAN, {"AZ", 4}}, {BAHAMAS, {"BS", -5}},
    {BAHRAIN, {"BH", 3}}, {BANGLADESH, {"BD", 6}}, {BARBADOS, {"BB", -4}}, {BELARUS, {"BY", 3}}, {BELGIUM, {"BE", 1}},
    {BELIZE, {"BZ", -6}}, {BENIN, {"BJ", 1}}, {BERMUDA, {"BM", -4}}, {BHUTAN, {"BT", 6}}, {BOLIVIA, {"BO", -4}},
    {BONAIRE, {"BQ", -4}}, {BOSNIA_AND_HERZEGOVINA, {"BA", 1}}, {BOTSWANA, {"BW", 2}}, {BOUVET_ISLAND, {"BV", 0}},
    {BRAZIL, {"BR", -3}}, {BRITISH_INDIAN_OCEAN_TERRITORY, {"IO", 6}}, {BRUNEI_DARUSSALAM, {"BN", 8}},
    {BULGARIA, {"BG", 2}}, {BURKINA_FASO, {"BF", 0}}, {BURUNDI, {"BI", 2}}, {CAMBODIA, {"KH", 7}},
    {CAMEROON, {"CM", 1}}, {CANADA, {"CA", -5}}, {CAPE_VERDE, {"CV", -1}}, {CAYMAN_ISLANDS, {"KY", -5}},
    {CENTRAL_AFRICAN_REPUBLIC, {"CF", 1}}, {CHAD, {"TD", 1}}, {CHILE, {"CL", -3}}, {CHINA, {"CN", 8}},
    {CHRISTMAS_ISLAND, {"CX", 7}}, {COCOS_ISLANDS, {"CC", 0}}, {COLOMBIA, {"CO", -5}}, {COMOROS, {"KM", 3}},
    {REPUBLIC_CONGO, {"CG", 1}}, {DR_CONGO, {"CD", 1}}, {COOK_ISLANDS, {"CK", -10}}, {COSTA_RICA, {"CR", -6}},
    {COTE_D_IVOIRE, {"CI", 0}}, {CROATIA, {"HR", 1}}, {CUBA, {"CU", -5}}, {CURACAO, {"CW", -4}}, {CYPRUS, {"CY", 2}},
    {CZECH_REPUBLIC, {"CZ", 1}}, {DENMARK, {"DK", 1}}, {DJIBOUTI, {"DJ", 3}}, {DOMINICA, {"DM", -4}},
    {DOMINICAN_REPUBLIC, {"DO", -4}}, {ECUADOR, {"EC", -5}}, {EGYPT, {"EG", 2}}, {EL_SALVADOR, {"SV", -6}},
    {EQUATORIAL_GUINEA, {"GQ", 1}}, {ERITREA, {"ER", 3}}, {ESTONIA, {"EE", 2}}, {ETHIOPIA, {"ET", 3}},
    {FALKLAND_ISLANDS, {"FK", -3}}, {FAROE_ISLANDS, {"FO", 0}}, {FIJI, {"FJ", 12}}, {FINLAND, {"FI", 2}},
    {FRANCE, {"FR", 1}}, {FRENCH_GUIANA, {"GF", -3}}, {FRENCH_POLYNESIA, {"PF", -10}},
    {FRENCH_SOUTHERN_TERRITORIES, {"TF", 0}}, {GABON, {"GA", 1}}, {GAMBIA, {"GM", 0}}, {GEORGIA, {"GE", 4}},
    {GERMANY, {"DE", 1}}, {GHANA, {"GH", 0}}, {GIBRALTAR, {"GI", 1}}, {GREECE, {"GR", 2}}, {GREENLAND, {"GL", -2}},
    {GRENADA, {"GD", -4}}, {GUADELOUPE, {"GP", -4}}, {GUAM, {"GU", 10}}, {GUATEMALA, {"GT", -6}}, {GUERNSEY, {"GG", 0}},
    {GUINEA, {"GN", 0}}, {GUINEA_BISSAU, {"GW", 0}}, {GUYANA, {"GY", -4}}, {HAITI, {"HT", -5}},
    {HEARD_ISLAND_AND_MCDONALD_ISLANDS, {"HM", 0}}, {VATICAN_CITY, {"VA", 1}}, {HONDURAS, {"HN", -6}},
    {HONG_KONG, {"HK", 8}}, {HUNGARY, {"HU", 1}}, {ICELAND, {"IS", 0}}, {INDIA, {"IN", 5}}, {INDONESIA, {"ID", 8}},
    {IRAN, {"IR", 3}}, {IRAQ, {"IQ", 3}}, {IRELAND, {"IE", 0}}, {ISLE_OF_MAN, {"IM", 0}}, {ISRAEL, {"IL", 2}},
    {ITALY, {"IT", 1}}, {JAMAICA, {"JM", -5}}, {JAPAN, {"JP", 9}}, {JERSEY, {"JE", 0}}, {JORDAN, {"JO", 2}},
    {KAZAKHSTAN, {"KZ", 5}}, {KENYA, {"KE", 3}}, {KIRIBATI, {"KI", 13}}, {KOREA_NORTH, {"KP", 9}}, {KOREA, {"KR", 9}},
    {KUWAIT, {"KW", 3}}, {KYRGYZSTAN, {"KG", 6}}, {LAO, {"LA", 7}}, {LATVIA, {"LV", 2}}, {LEBANON, {"LB", 2}},
    {LESOTHO, {"LS", 2}}, {LIBERIA, {"LR", 0}}, {LIBYA, {"LY", 2}}, {LIECHTENSTEIN, {"LI", 1}}, {LITHUANIA, {"LT", 2}},
    {LUXEMBOURG, {"LU", 1}}, {MACAO, {"MO", 8}}, {MACEDONIA, {"MK", 1}}, {MADAGASCAR, {"MG", 3}}, {MALAWI, {"MW", 2}},
    {MALAYSIA, {"MY", 8}}, {MALDIVES, {"MV", 5}}, {MALI, {"ML", 0}}, {MALTA, {"MT", 1}}, {MARSHALL_ISLANDS, {"MH", 12}},
    {MARTINIQUE, {"MQ", -4}}, {MAURITANIA, {"MR", 0}}, {MAURITIUS, {"MU", 4}}, {MAYOTTE, {"YT", 3}},
    {MEXICO, {"MX", -6}}, {MICRONESIA, {"FM", 10}}, {MOLDOVA, {"MD", 2}}, {MONACO, {"MC", 1}}, {MONGOLIA, {"MN", 8}},
    {MONTENEGRO, {"ME", 1}}, {MONTSERRAT, {"MS", -4}}, {MOROCCO, {"MA", 0}}, {MOZAMBIQUE, {"MZ", 2}},
    {MYANMAR, {"MM", 6}}, {NAMIBIA, {"NA", 1}}, {NAURU, {"NR", 12}}, {NEPAL, {"NP", 5}}, {NETHERLANDS, {"NL", 1}},
    {NEW_CALEDONIA, {"NC", 11}}, {NEW_ZEALAND, {"NZ", 12}}, {NICARAGUA, {"NI", -6}}, {NIGER, {"NE", 1}},
    {NIGERIA, {"NG", 1}}, {NIUE, {"NU", 0}}, {NORFOLK_ISLAND, {"NF", 11}}, {NORTHERN_MARIANA_ISLANDS, {"MP", 10}},
    {NORWAY, {"NO", 1}}, {OMAN, {"OM", 4}}, {PAKISTAN, {"PK", 5}}, {PALAU, {"PW", 9}}, {PALESTINE, {"PS", 2}},
    {PANAMA, {"PA", -5}}, {PAPUA_NEW_GUINEA, {"PG", 10}}, {PARAGUAY, {"PY", -4}}, {PERU, {"PE", -5}},
    {PHILIPPINES, {"PH", 8}}, {PITCAIRN, {"PN", 0}}, {POLAND, {"PL", 1}}, {PORTUGAL, {"PT", 0}},
    {PUERTO_RICO, {"PR", -4}}, {QATAR, {"QA", 3}}, {REUNION, {"RE", 0}}, {ROMANIA, {"RO", 2}},
    {RUSSIAN_FEDERATION, {"RU", 3}}, {RWANDA, {"RW", 2}}, {SAINT_BARTHELEMY, {"BL", 0}},
    {SAINT_HELENA_ASCENSION_AND_TRISTAN_DA_CUNHA, {"SH", 0}}, {SAINT_KITTS_AND_NEVIS, {"KN", -4}},
    {SAINT_LUCIA, {"LC", -4}}, {SAINT_MARTIN, {"MF", 0}}, {SAINT_PIERRE_AND_MIQUELON, {"PM", 0}},
    {SAINT_VINCENT_AND_THE_GRENADINES, {"VC", -4}}, {SAMOA, {"WS", 13}}, {SAN_MARINO, {"SM", 1}},
    {SAO_TOME_AND_PRINCIPE, {"ST", 0}}, {SAUDI_ARABIA, {"SA", 3}}, {SENEGAL, {"SN", 0}}, {SERBIA, {"RS", 1}},
    {SEYCHELLES, {"SC", 4}}, {SIERRA_LEONE, {"SL", 0}}, {SINGAPORE, {"SG", 8}}, {SINT_MAARTEN, {"SX", 0}},
    {SLOVAKIA, {"SK", 1}}, {SLOVENIA, {"SI", 1}}, {SOLOMON_ISLANDS, {"SB", 11}}, {SOMALIA, {"SO", 3}},
    {SOUTH_AFRICA, {"ZA", 2}}, {SOUTH_GEORGIA_AND_THE_SOUTH_SANDWICH_ISLANDS, {"GS", 0}}, {SOUTH_SUDAN, {"SS", 3}},
    {SPAIN, {"ES", 1}}, {SRI_LANKA, {"LK", 5}}, {SUDAN, {"SD", 3}}, {SURINAME, {"SR", -3}},
    {SVALBARD_AND_JAN_MAYEN, {"SJ", 0}}, {SWAZILAND, {"SZ", 2}}, {SWEDEN, {"SE", 1}}, {SWITZERLAND, {"CH", 1}},
    {SYRIAN_ARAB_REPUBLIC, {"SY", 2}}, {TAIWAN, {"TW", 8}}, {TAJIKISTAN, {"TJ", 5}}, {TANZANIA, {"TZ", 3}},
    {THAILAND, {"TH", 7}}, {TIMOR_LESTE, {"TL", 9}}, {TOGO, {"TG", 0}}, {TOKELAU, {"TK", 0}}, {TONGA, {"TO", 13}},
    {TRINIDAD_AND_TOBAGO, {"TT", -4}}, {TUNISIA, {"TN", 1}}, {TURKEY, {"TR", 3}}, {TURKMENISTAN, {"TM", 5}},
    {TURKS_AND_CAICOS_ISLANDS, {"TC", 0}}, {TUVALU, {"TV", 12}}, {UGANDA, {"UG", 3}}, {UKRAINE, {"UA", 2}},
    {UNITED_ARAB_EMIRATES, {"AE", 4}}, {UNITED_KINGDOM, {"GB", 0}}, {UNITED_STATES, {"US", -8}},
    {UNITED_STATES_MINOR_OUTLYING_ISLANDS, {"UM", 0}}, {URUGUAY, {"UY", -3}}, {UZBEKISTAN, {"UZ", 5}},
    {VANUATU, {"VU", 11}}, {VENEZUELA, {"VE", -4}}, {VIET_NAM, {"VN", 7}}, {VIRGIN_ISLANDS_BRITISH, {"VG", -4}},
    {VIRGIN_ISLANDS_US, {"VI", -4}}, {WALLIS_AND_FUTUNA, {"WF", 12}}, {WESTERN_SAHARA, {"EH", 0}}, {YEMEN, {"YE", 3}},
    {ZAMBIA, {"ZM", 2}}, {ZIMBABWE, {"ZW", 2}},
};
// clang-format on

} // namespace

// Compares the code exactly, case included: "en" gives English, but "EN" and "en-US" give Invalid.
// Despite the parameter's name, two rows have longer codes, so "zh-Hans" gives Chinese_Simplified
// and "zh-Hant" gives Chinese_Traditional, while plain "zh" gives Chinese. A caller with a full
// locale name has to cut out the language part first.
KLanguages GetLanguageFromCode(std::string_view twoLetterCode) {
    // Rows are tried in table order, so if two rows ever shared a code, the upper one would win.
    for (const auto& [language, code] : LanguageCodes)
        if (code == twoLetterCode) return language;
    // Reached for an empty text too, as no row has an empty code. The tables and functions see the
    // members of both enumerations unqualified, so Invalid for languages and INVALID for countries
    // differ by case alone. The same holds for Tonga and TONGA, and for Lao and LAO, so take care
    // to return the one that fits the function.
    return Invalid;
}

// Ignores case, unlike the language lookup, so "us" and "US" both give UNITED_STATES. The codes
// must be those of the table: the United Kingdom is found as "GB", and "UK" gives INVALID.
// Language codes are a separate set, and mixing them up can go unnoticed: "ca" is Catalan as a
// language but CANADA here, and "sv" is Swedish there but EL_SALVADOR here.
KCountries GetCountryFromCode(std::string_view twoLetterCode) {
    // The walk compares texts row by row, over a table of a few hundred short rows at most. Code
    // that needs the country often can keep the result, which does not change for a given code.
    for (const auto& [country, info] : CountriesInfo)
        if (Flint::Text::EqualsIgnoringCase(info.TwoLetterCode, twoLetterCode)) return country;
    // INVALID has no row of its own, so passing it on to GetCountryInfo yields the empty info.
    return INVALID;
}

// The reverse of GetCountryFromCode, by enumeration value: JAPAN gives the code "JP" and the
// offset 9. The info is returned by value, so a caller may change its copy without touching the
// table.
KCountryInfo GetCountryInfo(KCountries country) {
    // The search goes by the member and not by position, so the rows need not follow the order or
    // the numbering of KCountries. A member added there needs a row in the table, or it is treated
    // as unknown.
    for (const auto& [known, info] : CountriesInfo)
        if (known == country) return info;
    // A default KCountryInfo stands for an unknown country. No row has an empty code, so the code
    // is the better field to test, since 0 is also a genuine offset, as for ICELAND.
    return {};
}

// Hours to add to UTC for a rough local time. At 20:00 UTC, JAPAN with 9 gives 29, which is 05:00
// on the next day, and UNITED_STATES with -8 gives 12:00. The caller has to handle the step over
// midnight, in both directions. The result suits a guess at the time of day, not a clock or a
// deadline.
int GetApproximateUtcTimeOffset(KCountries country) {
    // An unknown country is not reported here: the result is then whatever offset a default
    // KCountryInfo has.
    return GetCountryInfo(country).ApproximateUtcTimeOffset;
}

bool ParseLocale(std::string_view, KLanguages&, KCountries&) {
    throw KNotImplemented("KLocaleInfo::ParseLocale");
}

} // namespace KestLib::KLocaleInfo
