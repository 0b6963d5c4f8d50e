/*
 * Covers text in all its forms here: CSV, translated strings, numbers, hashes, colours, dates and
 * locale codes. Exact tables fix the accepted syntax, while generated and truncated input checks
 * that the CSV and string table parsers finish without an exception. Random input uses fixed
 * seeds, so failures repeat. Some tests change the environment or the clock of the whole process,
 * which means each sets what it depends on before it reads anything.
 */
#include "engine/host/ChildProcess.h"
#include "engine/host/Clock.h"
#include "engine/host/SystemInfo.h"
#include "engine/host/TemporaryFolder.h"
#include "foundation/KCsv.h"
#include "foundation/KDateTime.h"
#include "foundation/KErrors.h"
#include "foundation/KExtenstion.h"
#include "foundation/KLocaleInfo.h"
#include "foundation/KStringTable.h"
#include "foundation/KUtil.h"

#include <gmock/gmock.h>

#include <climits>
#include <random>

using namespace KestLib;
using Lines = std::vector<KCsvReader::Line>;

TEST(KCsv, ReadsLeniently) {
    // Unquoted cells are trimmed and quoted ones keep their spaces. A doubled quote stands for
    // one, text after a closing quote is dropped, and an open quote runs to the end. A blank line
    // gives a line without cells, but a final newline adds no line.
    const std::pair<std::string, Lines> cases[] = {
        {"a, b ,\"c,d\",\"e\"\"f\"", {{"a", "b", "c,d", "e\"f"}}},
        {"a,\r\n \r\nb c\n", {{"a", ""}, {}, {"b c"}}},
        {"  \"x\ny \"junk,z", {{"x\ny ", "z"}}},
        {"a,\"never, closed\n", {{"a", "never, closed\n"}}},
        {"a,", {{"a", ""}}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(KCsvReader::Parse(text).Lines(), lines) << text;
}

TEST(KCsv, ReadsBackWhatItWrote) {
    // Each cell would be damaged if written bare; the two spaces, for instance, would be trimmed
    // away on reading.
    const KCsvReader::Line cells = {"plain", "", "a,b", "say \"hi\"", "two\nlines", "  "};
    KCsvWriter writer;
    writer.AddLine(cells);
    EXPECT_EQ(KCsvReader::Parse(writer.ToString()).Lines(), Lines{cells});
}

TEST(KCsv, RandomAndCutShortTextGivesLinesThatComeFromIt) {
    const std::string sample = "id, \"say \"\"hi\"\"\",\"two\nlines\"\r\n,\"open,\xFF\n\"\"\n";
    std::vector<std::string> texts;
    // Includes the empty text and the full sample, so the cut falls inside every quote and between
    // \r and \n.
    for (size_t length = 0; length <= sample.size(); ++length)
        texts.push_back(sample.substr(0, length));
    std::mt19937 random(3);
    const char bytes[] = {',', '"', '\n', '\r', ' ', 'a', '\xFF', '\0'};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        // Odd rounds draw arbitrary bytes; even ones draw from the characters that steer the
        // parser, which reach its rare states far more often.
        for (unsigned count = random() % 40; count > 0; --count)
            text += round % 2 ? static_cast<char>(random()) : bytes[random() % std::size(bytes)];
        texts.push_back(std::move(text));
    }
    for (const std::string& text : texts) {
        KCsvReader reader = KCsvReader::Parse(text);
        size_t cellBytes = 0;
        for (const KCsvReader::Line& line : reader.Lines())
            for (const std::string& cell : line)
                cellBytes += cell.size();
        // Parsing only removes bytes, such as quotes and separators, so the cells can never hold
        // more than the text did.
        EXPECT_LE(cellBytes, text.size()) << testing::PrintToString(text);
        reader.Reset();
        // Three places serve for lines of any length: GetLine has to cope with both fewer and more
        // cells, and must return false in the end.
        std::string front[3];
        while (reader.GetLine(front)) {
        }
    }
}

TEST(KStringTable, ResolvesReferencesAndParameters) {
    // The id is in the second column and the languages start at the third. A cell starting with =
    // refers to another language of the same row, and {@Id} inserts another row.
    KStringTable table = KStringTable::Parse(R"(x,y,ENG,KOR
,Ok,OK,확인
,Same,Hello,=eng
,Foreign,a,=FRA
,Short,only
,Hit,,Hit {n} {n:D2} {other} {} {@Ok}{@Unknown} {open
,Outer,,{n} {@Inner}
,Inner,,{n}
,Circle,=KOR,=ENG
,Ping,,a{@Pong}
,Pong,,b{@Ping}
)");
    // Language names are matched without regard to case, here and in the =eng reference.
    table.SetLanguage("kor");
    // Unknown languages and parameters stay as written, but an unknown row inserts nothing. D2
    // does not pad the 3. In Outer the parameter is not applied to the inserted text, so {n}
    // remains there, and the circular references of Circle and Ping stop instead of looping.
    const std::pair<const char*, const char*> cases[] = {{"Same", "Hello"},
                                                         {"Foreign", "=FRA"},
                                                         {"Short", ""},
                                                         {"Missing", ""},
                                                         {"Hit", "Hit 3 3 {other} {} 확인 {open"},
                                                         {"Outer", "3 {n}"},
                                                         {"Circle", "=ENG"},
                                                         {"Ping", "ab{@Ping}"}};
    for (const auto& [id, text] : cases)
        EXPECT_EQ(table.GetString(id, {"n", 3}), text) << id;
    // A language given in the call overrides the one set on the table.
    EXPECT_EQ(table.GetString("Ok", "ENG", {}), "OK");
}

TEST(KStringTable, SurvivesRubbishAndReferencesThatMultiply) {
    const char* pieces[] = {",", ",", "\n,", "\"", "{", "}", "{@a}", "{@b}", "=", "a", "b", ":", "\r", " ", "\xFF"};
    std::mt19937 random(1);
    for (int round = 0; round < 2000; ++round) {
        // A valid header comes first, so that the rubbish lands in rows and gets resolved instead
        // of failing as a header.
        std::string text = ",,a,b\n";
        for (unsigned count = random() % 60; count > 0; --count)
            text += pieces[random() % std::size(pieces)];
        const KStringTable table = KStringTable::Parse(text);
        for (const auto& [id, row] : table.Table())
            table.GetString(id, 1, {"a", 1});
    }

    const std::string sample = "x,y,ENG,KOR\n,Ok,OK,\"=eng\"\n,Hit,,{n:D2} {@Ok} {\n";
    for (size_t length = 0; length <= sample.size(); ++length) {
        const KStringTable table = KStringTable::Parse(sample.substr(0, length));
        table.GetString("Hit", {"n", 1});
    }

    std::string doubling = ",,ENG\n";
    // Row 0 reads {@1}{@1}, row 1 reads {@2}{@2} and so on. Full expansion would take 2^100 steps,
    // so there has to be a bound on the work as well as on the result.
    for (int i = 0; i < 100; ++i)
        doubling += fmt::format(",{0},{{@{1}}}{{@{1}}}\n", i, i + 1);
    EXPECT_LT(KStringTable::Parse(doubling).GetString("0").size(), 10000u);
}

TEST(KStringGrammar, TeensEndInTh) {
    std::string endings;
    // 11, 13 and 111 take th although they end in 1 and 3, while 22 and 101 follow their last
    // digit. Zero and negative numbers take th.
    for (const int n : {1, 2, 3, 4, 11, 13, 22, 101, 111, 0, -1})
        endings += KStringGrammar::GetOrdinalPostfix(n);
    EXPECT_EQ(endings, "stndrdthththndstththth");
}

TEST(KExtenstion, ConvertsTextsAndNumbers) {
    // Spaces around the number and a single plus are accepted; anything else, overflow included,
    // gives the fallback.
    EXPECT_EQ(KExtenstion::ToIntSafe(" +42 ", -1), 42);
    for (const char* bad : {"", "4x", "+-4", "99999999999"})
        EXPECT_EQ(KExtenstion::ToIntSafe(bad, -1), -1) << bad;
    // Counts characters, not bytes. The four places from -2 cover -2 to 1, of which only 0 and 1
    // exist.
    EXPECT_EQ(KExtenstion::SubstringSafe("가나다라", -2, 4), "가나");
    EXPECT_EQ(KExtenstion::SubstringSafe("abc", 5, 2), "");
}

TEST(KExtenstion, GroupsDigitsAsALocaleDoes) {
    using Flint::SystemInfo::NumberFormat;
    // The second part of a format lists group sizes from the right, one per byte. The last one
    // repeats, so 3 then 2 gives 12,34,56,789, while 0x7F ends the grouping and an empty list
    // means none. INT_MIN is included because its positive counterpart does not fit in an int.
    const std::tuple<NumberFormat, int, std::string> cases[] = {
        {{}, 1234567, "1,234,567"},
        {{}, -123456, "-123,456"},
        {{}, 999, "999"},
        {{}, INT_MIN, "-2,147,483,648"},
        {{".", "\3"}, 1234567, "1.234.567"},
        {{"\u202F", "\3"}, -12345, "-12\u202F345"},
        {{",", "\3\2"}, 123456789, "12,34,56,789"},
        {{",", "\3\x7F"}, 1234567, "1234,567"},
        {{",", ""}, 1234567, "1234567"},
    };
    for (const auto& [format, value, text] : cases)
        EXPECT_EQ(KExtenstion::ToCommaString(value, format), text) << text;
}

TEST(KExtenstion, TakesTheDigitGroupsFromTheProcesssLocale) {
    // The C locale has no digit groups and the last name does not exist; both are expected to fall
    // back to commas in threes.
    for (const char* locale : {"C", "POSIX", "C.UTF-8", "xx_XX.UTF-8"}) {
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(KExtenstion::ToCommaString(1234567), "1,234,567") << locale;
    }

    // A locale of its own, so that the test does not hang on those that the machine has.
    const Flint::TemporaryFolder folder;
    const std::string french = (folder.Path() / "fr_FR.UTF-8").string();
    ASSERT_EQ(Flint::ChildProcess({"localedef", "-i", "fr_FR", "-f", "UTF-8", french}).Wait(), 0);
    // Tells the C library to look for locales in the folder where localedef has just put this one.
    setenv("LOCPATH", folder.Path().c_str(), 1);
    // LC_ALL outranks LC_NUMERIC, which in turn outranks LANG, so it has to go before the French
    // setting can take effect. Setting it again below hides that setting once more.
    unsetenv("LC_ALL");
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_NUMERIC", "fr_FR.UTF-8", 1);
    EXPECT_EQ(KExtenstion::ToCommaString(1234567), "1\u202F234\u202F567");
    setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(KExtenstion::ToCommaString(1234567), "1,234,567");
}

TEST(KUtil, HashesAreThoseThatPeersCompute) {
    EXPECT_EQ(KUtil::Hash("abc"), 0x12573419);
    // Empty input gives 0, not the starting constant 0x12345678 seen in the next check.
    EXPECT_EQ(KUtil::Hash(""), 0);
    EXPECT_EQ(KUtil::Hash(KBytes{1, 2, 3, 4}), 0x12345678 ^ 0x04030201);
    // A fifth byte does more than join in: the word before it now counts as 0x01030402 instead of
    // 0x04030201.
    EXPECT_EQ(KUtil::Hash(KBytes{1, 2, 3, 4, 5}), 0x12345678 ^ 0x01030402 ^ 5);
    // The digest starts 90015098 3cd2 4fb0. The first three groups are printed with their bytes
    // reversed, the rest in order.
    EXPECT_EQ(KUtil::MD5AsGuid("abc"), "98500190-d23c-b04f-d696-3f7d28e17f72");
    // Null adds nothing, and a map adds its key and value without separators, so the parts run
    // together as "abc".
    const KUtil::MD5Part parts[] = {nullptr, KOrderedMap<std::string, std::string>{{"a", "b"}}, KBytes{'c'}};
    EXPECT_EQ(KUtil::MD5Hash(parts), KUtil::MD5Hash("abc"));
}

TEST(KUtil, ConvertsColours) {
    // Eight digits put alpha first, and writing the colour drops it.
    EXPECT_EQ(KUtil::ColorToStr(KUtil::Color("#80FF8000")), "FF8000");
    // Color needs the # and gives black without it, whereas StrToColor below takes only the form
    // without it.
    EXPECT_EQ(KUtil::Color("FF8000"), Flint::Color::Black());
    EXPECT_THROW(KUtil::Color("#orange"), KFormatError);
    // Channels are held to 0 to 1 before conversion, and 0.5 becomes 0x80.
    EXPECT_EQ(KUtil::ColorToStr(Flint::Color{1.2f, 0.5f, -0.1f}), "FF8000");
    EXPECT_EQ(KUtil::StrToColor("FF8000"), (Flint::Color32{255, 128, 0, 255}));
    EXPECT_EQ(KUtil::StrToColor("#FF8000"), Flint::Color32{});
}

TEST(KDateTime, FollowsTheServerOnceSynchronised) {
    // It is 23:00 UTC on 31 January, which nine hours ahead is 08:00 on 1 February. That is why
    // the UTC and local dates below differ.
    Flint::Clock::Set(KDateTime::StartOfDate(20260131) + std::chrono::hours(23), std::chrono::hours(9));
    // From here on the server's count applies: one full day and 13600 seconds, so NowInDays gives
    // 1.
    KDateTime::SyncTo(KDateTime::SecondsInDay + 13600);
    EXPECT_EQ(KDateTime::NowInDays(), 1);
    EXPECT_EQ(KDateTime::YYMMDD(), 260131);
    EXPECT_EQ(KDateTime::DateNumLocal(), 20260201);
    // Local midnight is eight hours back, expressed on the same synchronised count as Now.
    EXPECT_EQ(KDateTime::Now() - KDateTime::FromDateNumLocal(20260201), 8 * 3600);
    EXPECT_EQ(KDateTime::CalcDateNum(KDateTime::ToUniversalTime(KDateTime::FromDateNum(20240229))), 20240229);
    // 2023 was not a leap year, so the date is refused rather than moved to 1 March.
    EXPECT_THROW(KDateTime::FromDateNum(20230229), std::invalid_argument);
}

TEST(KDateTime, WritesDurationsAndReadsWeekdays) {
    // The default form has no hours, so the minutes go past 60: 62 * 60 + 5.
    EXPECT_EQ(KDateTime::TimeStr(3725), "62:05");
    EXPECT_EQ(KDateTime::TimeStr(-5), "0:00");
    // 90061 s is one day, one hour, one minute and one second. {H} counts within the day, {TH}
    // counts all 25 hours, and an unknown name stays as it is.
    EXPECT_EQ(KDateTime::TimeStr(90061, "{D} {H} {HH}:{MM}:{SS} {TH} {X}"), "1 1 01:01:01 25 {X}");
    // Sunday is bit 0 and Saturday bit 6, whatever their order in the text.
    EXPECT_EQ(KDateTime::ParseKoreanDayOfWeek("토, 일"), 0b1000001);
}

TEST(KLocaleInfo, LooksUpCodes) {
    // The numbers themselves are pinned, so inserting an enumerator in the middle would be noticed
    // here.
    EXPECT_EQ(static_cast<int>(KLocaleInfo::GetCountryFromCode("kr")), 119);
    EXPECT_EQ(KLocaleInfo::GetCountryFromCode("KR"), KLocaleInfo::GetCountryFromCode("kr"));
    EXPECT_EQ(static_cast<int>(KLocaleInfo::GetCountryFromCode("zw")), 249);
    EXPECT_EQ(static_cast<int>(KLocaleInfo::GetLanguageFromCode("zu")), 184);
    EXPECT_EQ(KLocaleInfo::GetApproximateUtcTimeOffset(KCountries::UNITED_STATES), -8);
    EXPECT_EQ(static_cast<int>(KLocaleInfo::GetLanguageFromCode("zh-Hant")), 31);
    // Language codes are case-sensitive, unlike the country codes above.
    EXPECT_EQ(KLocaleInfo::GetLanguageFromCode("EN"), KLanguages::Invalid);
    EXPECT_FALSE(KLocaleInfo::GetCountryInfo(KCountries::INVALID).IsValid());
}
