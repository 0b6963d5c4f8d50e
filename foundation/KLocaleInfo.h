/*
 * Names the languages and countries the program can tell apart, and declares the lookups that lead
 * to them from code text. A country lookup takes two steps: the text becomes a KCountries value,
 * and that value then selects a KCountryInfo record or just its hour offset. A language lookup
 * ends at the KLanguages value, for which no record is declared here. Failure travels along the
 * same path as ordinary values, so callers test for the invalid member or call IsValid.
 */
#pragma once

#include <string_view>

namespace KestLib {

// clang-format off
enum class KLanguages {
    // Invalid comes first and so equals 0, which makes a value-initialised KLanguages{} invalid.
    // The members are numbered by position, Afar 1 and Abkhazian 2, so inserting one in the middle
    // renumbers all that follow and breaks numbers kept outside the program.
    Invalid, Afar, Abkhazian, Afrikaans, Akan, Albanian, Amharic, Arabic, Aragonese, Armenian, Assamese, Avaric,
    Avestan, Aymara, Azerbaijani, Bashkir, Bambara, Basque, Belarusian, Bengali, Bihari, Bislama, Bosnian, Breton,
    // Chinese, Chinese_Simplified and Chinese_Traditional are three unrelated values: a test for
    // Chinese alone does not match the other two.
    Bulgarian, Burmese, Catalan, Chamorro, Chechen, Chinese, Chinese_Simplified, Chinese_Traditional, Church_Slavic,
    Chuvash, Cornish, Corsican, Cree, Czech, Danish, Divehi, Dutch, Dzongkha, English, Esperanto, Estonian, Ewe,
    // The order does not follow the member names, as Western_Frisian between French and Fulah
    // shows, so comparing values does not sort languages by name.
    Faroese, Fijian, Finnish, French, Western_Frisian, Fulah, Georgian, German, Gaelic, Irish, Galician, Manx, Greek,
    Guarani, Gujarati, Haitian, Hausa, Hebrew, Herero, Hindi, Hiri_Motu, Croatian, Hungarian, Igbo, Icelandic, Ido,
    Sichuan_Yi, Inuktitut, Indonesian, Inupiaq, Italian, Javanese, Japanese, Kalaallisut, Kannada, Kashmiri, Kanuri,
    Kazakh, Central_Khmer, Kikuyu, Kinyarwanda, Kirghiz, Komi, Kongo, Korean, Kuanyama, Kurdish, Lao, Latin, Latvian,
    Limburgan, Lingala, Lithuanian, Luxembourgish, Luba_Katanga, Ganda, Macedonian, Marshallese, Malayalam, Maori,
    Marathi, Malay, Malagasy, Maltese, Mongolian, Nauru, Navajo, South_Ndebele, North_Ndebele, Ndonga, Nepali,
    // Norwegian_Nynorsk, Bokmal and Norwegian are separate values too, so code that treats them
    // alike has to list all three.
    Norwegian_Nynorsk, Bokmal, Norwegian, Chichewa, Occitan, Ojibwa, Oriya, Oromo, Ossetian, Panjabi, Persian, Pali,
    Polish, Portuguese, Pushto, Quechua, Romansh, Romanian, Rundi, Russian, Sango, Sanskrit, Sinhala, Slovak, Slovenian,
    Northern_Sami, Samoan, Shona, Sindhi, Somali, Southern_Sotho, Spanish, Sardinian, Serbian, Swati, Sundanese,
    Swahili, Swedish, Tahitian, Tamil, Tatar, Telugu, Tajik, Tagalog, Thai, Tibetan, Tigrinya, Tonga, Tswana, Tsonga,
    Turkmen, Turkish, Twi, Uighur, Ukrainian, Urdu, Uzbek, Venda, Vietnamese, Volapuk, Welsh, Walloon, Wolof, Xhosa,
    Yiddish, Yoruba, Zhuang, Zulu,
};

// INVALID is 0 here as well, and AFGHANISTAN is 1. The two enums share no numbering, and being
// scoped they neither convert to each other nor to int without a cast.
enum class KCountries {
    INVALID, AFGHANISTAN, ALAND_ISLANDS, ALBANIA, ALGERIA, AMERICAN_SAMOA, ANDORRA, ANGOLA, ANGUILLA, ANTARCTICA,
    ANTIGUA_AND_BARBUDA, ARGENTINA, ARMENIA, ARUBA, AUSTRALIA, AUSTRIA, AZERBAIJAN, BAHAMAS, BAHRAIN, BANGLADESH,
    BARBADOS, BELARUS, BELGIUM, BELIZE, BENIN, BERMUDA, BHUTAN, BOLIVIA, BONAIRE, BOSNIA_AND_HERZEGOVINA, BOTSWANA,
    BOUVET_ISLAND, BRAZIL, BRITISH_INDIAN_OCEAN_TERRITORY, BRUNEI_DARUSSALAM, BULGARIA, BURKINA_FASO, BURUNDI, CAMBODIA,
    CAMEROON, CANADA, CAPE_VERDE, CAYMAN_ISLANDS, CENTRAL_AFRICAN_REPUBLIC, CHAD, CHILE, CHINA, CHRISTMAS_ISLAND,
    COCOS_ISLANDS, COLOMBIA, COMOROS, REPUBLIC_CONGO, DR_CONGO, COOK_ISLANDS, COSTA_RICA, COTE_D_IVOIRE, CROATIA, CUBA,
    CURACAO, CYPRUS, CZECH_REPUBLIC, DENMARK, DJIBOUTI, DOMINICA, DOMINICAN_REPUBLIC, ECUADOR, EGYPT, EL_SALVADOR,
    EQUATORIAL_GUINEA, ERITREA, ESTONIA, ETHIOPIA, FALKLAND_ISLANDS, FAROE_ISLANDS, FIJI, FINLAND, FRANCE,
    FRENCH_GUIANA, FRENCH_POLYNESIA, FRENCH_SOUTHERN_TERRITORIES, GABON, GAMBIA, GEORGIA, GERMANY, GHANA, GIBRALTAR,
    GREECE, GREENLAND, GRENADA, GUADELOUPE, GUAM, GUATEMALA, GUERNSEY, GUINEA, GUINEA_BISSAU, GUYANA, HAITI,
    HEARD_ISLAND_AND_MCDONALD_ISLANDS, VATICAN_CITY, HONDURAS, HONG_KONG, HUNGARY, ICELAND, INDIA, INDONESIA, IRAN,
    IRAQ, IRELAND, ISLE_OF_MAN, ISRAEL, ITALY, JAMAICA, JAPAN, JERSEY, JORDAN, KAZAKHSTAN, KENYA, KIRIBATI, KOREA_NORTH,
    // LAO is the country, while KLanguages::Lao is the language.
    KOREA, KUWAIT, KYRGYZSTAN, LAO, LATVIA, LEBANON, LESOTHO, LIBERIA, LIBYA, LIECHTENSTEIN, LITHUANIA, LUXEMBOURG,
    MACAO, MACEDONIA, MADAGASCAR, MALAWI, MALAYSIA, MALDIVES, MALI, MALTA, MARSHALL_ISLANDS, MARTINIQUE, MAURITANIA,
    MAURITIUS, MAYOTTE, MEXICO, MICRONESIA, MOLDOVA, MONACO, MONGOLIA, MONTENEGRO, MONTSERRAT, MOROCCO, MOZAMBIQUE,
    MYANMAR, NAMIBIA, NAURU, NEPAL, NETHERLANDS, NEW_CALEDONIA, NEW_ZEALAND, NICARAGUA, NIGER, NIGERIA, NIUE,
    NORFOLK_ISLAND, NORTHERN_MARIANA_ISLANDS, NORWAY, OMAN, PAKISTAN, PALAU, PALESTINE, PANAMA, PAPUA_NEW_GUINEA,
    PARAGUAY, PERU, PHILIPPINES, PITCAIRN, POLAND, PORTUGAL, PUERTO_RICO, QATAR, REUNION, ROMANIA, RUSSIAN_FEDERATION,
    RWANDA, SAINT_BARTHELEMY, SAINT_HELENA_ASCENSION_AND_TRISTAN_DA_CUNHA, SAINT_KITTS_AND_NEVIS, SAINT_LUCIA,
    SAINT_MARTIN, SAINT_PIERRE_AND_MIQUELON, SAINT_VINCENT_AND_THE_GRENADINES, SAMOA, SAN_MARINO, SAO_TOME_AND_PRINCIPE,
    SAUDI_ARABIA, SENEGAL, SERBIA, SEYCHELLES, SIERRA_LEONE, SINGAPORE, SINT_MAARTEN, SLOVAKIA, SLOVENIA,
    SOLOMON_ISLANDS, SOMALIA, SOUTH_AFRICA, SOUTH_GEORGIA_AND_THE_SOUTH_SANDWICH_ISLANDS, SOUTH_SUDAN, SPAIN, SRI_LANKA,
    SUDAN, SURINAME, SVALBARD_AND_JAN_MAYEN, SWAZILAND, SWEDEN, SWITZERLAND, SYRIAN_ARAB_REPUBLIC, TAIWAN, TAJIKISTAN,
    TANZANIA, THAILAND, TIMOR_LESTE, TOGO, TOKELAU, TONGA, TRINIDAD_AND_TOBAGO, TUNISIA, TURKEY, TURKMENISTAN,
    TURKS_AND_CAICOS_ISLANDS, TUVALU, UGANDA, UKRAINE, UNITED_ARAB_EMIRATES, UNITED_KINGDOM, UNITED_STATES,
    UNITED_STATES_MINOR_OUTLYING_ISLANDS, URUGUAY, UZBEKISTAN, VANUATU, VENEZUELA, VIET_NAM, VIRGIN_ISLANDS_BRITISH,
    VIRGIN_ISLANDS_US, WALLIS_AND_FUTUNA, WESTERN_SAHARA, YEMEN, ZAMBIA, ZIMBABWE,
};
// clang-format on

struct KCountryInfo {
    // A view does not own its characters, so whoever fills a record must point it at text that
    // outlives every copy, such as a string literal.
    std::string_view TwoLetterCode;
    /// Whole hours, negative west of UTC.
    int ApproximateUtcTimeOffset = 0;

    // Only the code decides: an offset of 0 proves nothing, since it is both the default and the
    // right value for a country on UTC.
    bool IsValid() const { return !TwoLetterCode.empty(); }
};

/// Looks up languages and countries by their codes. What is unknown gives the invalid member, an empty record or 0.
namespace KLocaleInfo {

/// The code is case-sensitive: "en", "zh-Hant".
KLanguages GetLanguageFromCode(std::string_view twoLetterCode);
/// The code may be in either case.
KCountries GetCountryFromCode(std::string_view twoLetterCode);
// The record is returned by value, but its code still refers to characters held elsewhere.
KCountryInfo GetCountryInfo(KCountries country);
// A result of 0 may mean UTC or an unknown country; where that matters, take the record from
// GetCountryInfo and ask IsValid.
int GetApproximateUtcTimeOffset(KCountries country);
/// Always throws KNotImplemented.
bool ParseLocale(std::string_view locale, KLanguages& language, KCountries& country);

} // namespace KLocaleInfo
} // namespace KestLib
