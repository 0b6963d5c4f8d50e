/*
 * Checks that structures survive being written as JSON, scrambled, compressed or turned into
 * Base64, and that bad input ends in KFormatError. Sample is the shared subject: the JSON tests
 * read and write it directly, while the last cipher test sends it through the whole encoding and
 * back. Expected values are spelled out as exact text or bytes, so a change of format shows up
 * even when reading and writing still agree with each other.
 */
#include "foundation/KCipher.h"
#include "foundation/KJsonRecord.h"

#include <gmock/gmock.h>

#include <random>

using namespace KestLib;

namespace {

enum class Kind { None = -1, Quick, Heavy };
BOOST_DESCRIBE_ENUM(Kind, None, Quick, Heavy)

enum class Size { Unset = -1, Small = 2, Large };
BOOST_DESCRIBE_ENUM(Size, Unset, Small, Large)

struct Base {
    // The tests use 7 to tell a field that was absent from the text from one that was read.
    int level = 7;
};
BOOST_DESCRIBE_STRUCT(Base, (), (level))

struct Sample : Base {
    Kind kind = Kind::Quick;
    Size size = Size::Large;
    uint64_t flags = 0;
    std::optional<std::string> name;
    KOrderedMap<Kind, float> weights;
    std::vector<std::shared_ptr<Base>> rows;
};
// The fields of Base come before those listed here, which is why the expected text starts with
// "level".
BOOST_DESCRIBE_STRUCT(Sample, (Base), (kind, size, flags, name, weights, rows))

const KBytes Key = {0x10, 0x20};

} // namespace

// Must stand before the first use of FromJson<Sample>, because a specialisation has to be declared
// before the template is instantiated for that type.
template <>
struct KestLib::DefaultEnumAttribute<Kind> {
    static constexpr Kind DefaultValue = Kind::None;
};

TEST(KJson, WritesFieldsInOrderAndReadsThemBackExactly) {
    // Each value has a purpose: 9 names no enumerator of Size, flags is 2^64 - 1, which a double
    // cannot hold exactly, and Heavy precedes Quick so that sorting the keys would show.
    // Enumerations are numbers as values but names as keys.
    const std::string json = R"({"level":1,"kind":1,"size":9,"flags":18446744073709551615,"name":null,)"
                             R"("weights":{"Heavy":0.1,"Quick":2.0},"rows":[{"level":-3}]})";
    EXPECT_EQ(KJson::ToJson(*KJson::FromJson<Sample>(json)), json);
    EXPECT_FALSE(KJson::FromJson<Sample>("null"));
    // An unknown field is skipped and null is accepted for a list, while level keeps its
    // initialiser.
    EXPECT_EQ(KJson::FromJson<Sample>(R"({"unknown":[1],"rows":null})")->level, 7);
    // A key may also be the enumerator's number: "1" is Heavy.
    EXPECT_EQ(KJson::FromJson<Sample>(R"({"weights":{"1":3}})")->weights.at(Kind::Heavy), 3);
}

TEST(KJson, ReadsBackTheFormsOfNonNumbersAndOfBrokenText) {
    Sample sample;
    sample.weights = {{Kind::Quick, NAN}, {Kind::Heavy, INFINITY}, {Kind::None, -INFINITY}};
    // The literal is split because the hex escape would otherwise swallow the b as another digit.
    // 0xFF never occurs in UTF-8 and 0xC3 needs a continuation byte, so each becomes one U+FFFD
    // and the b survives.
    sample.name = "a\xFF\xC3"
                  "b";
    const std::string json = KJson::ToJson(sample);
    EXPECT_THAT(json, testing::HasSubstr("\"name\":\"a\uFFFD\uFFFDb\""));
    EXPECT_THAT(json, testing::HasSubstr(R"("weights":{"Quick":"NaN","Heavy":"Infinity","None":"-Infinity"})"));

    const Sample back = *KJson::FromJson<Sample>(json);
    EXPECT_TRUE(std::isnan(back.weights.at(Kind::Quick)));
    EXPECT_EQ(back.weights.at(Kind::Heavy), INFINITY);
    EXPECT_EQ(back.weights.at(Kind::None), -INFINITY);
    // Compares the texts, since NaN differs from itself and a comparison of the values would fail.
    EXPECT_EQ(KJson::ToJson(back), json);
}

TEST(KJson, AnUnreadableEnumerationTakesItsFallback) {
    EXPECT_EQ(KJson::FromJson<Sample>(R"({"kind":"Heavy"})")->kind, Kind::Heavy);
    // Wrong case, empty text, null, a fraction and a list are not errors here. They overwrite the
    // initialisers Quick and Large with the fallbacks.
    for (const std::string value : {"\"heavy\"", "\"\"", "null", "2.5", "[]"}) {
        const Sample sample = *KJson::FromJson<Sample>("{\"kind\":" + value + ",\"size\":" + value + "}");
        EXPECT_EQ(sample.kind, Kind::None) << value;
        EXPECT_EQ(sample.size, Size::Small) << value;
    }
}

TEST(KJson, RefusesWhatDoesNotFit) {
    // The two strings with a length keep their embedded zero byte, which must not pass for the end
    // of the text. The nested lists are refused even inside an unknown field, and the 100000
    // brackets must end in an exception rather than an exhausted stack.
    const std::string cases[] = {"",
                                 "{",
                                 "[]",
                                 "{} x",
                                 R"({"level":"a"})",
                                 R"({"level":4294967296})",
                                 R"({"flags":-1})",
                                 R"({"rows":[null]})",
                                 R"({"weights":{"Odd":1}})",
                                 R"({"weights":{"Quick":"nan"}})",
                                 R"({"weights":{"Quick":"1"}})",
                                 "{\"name\":\"a\xFF\"}",
                                 std::string("{}\0xyz", 6),
                                 std::string("{\"level\":1\0}", 12),
                                 "{\"deep\":" + std::string(200, '[') + std::string(200, ']') + "}",
                                 std::string(100000, '[')};
    for (const std::string& json : cases)
        EXPECT_THROW(KJson::FromJson<Sample>(json), KFormatError) << json.substr(0, 30);
}

TEST(KCipher, ScramblesInGroupsOfThree) {
    KBytes bytes = {1, 2, 3, 4, 5};
    // The first three bytes come out as 3, 1, 2, each combined with 0x10. The remaining two are
    // too few for a group and stay in place: 4 with 0x20, 5 with 0x10.
    EXPECT_EQ(KCipher::Encrypt(bytes, Key), (KBytes{0x13, 0x11, 0x12, 0x24, 0x15}));
    // Encrypt works in place, so this call receives the scrambled bytes.
    EXPECT_EQ(KCipher::Decrypt(bytes, Key), (KBytes{1, 2, 3, 4, 5}));
    EXPECT_THROW(KCipher::Encrypt(bytes, {}), std::out_of_range);
    bytes = {0, 1, 2, 3, 4, 5};
    // Positions 0 and 5 change places, as do 2 and 3, while 1 and 4 stay. The same exchange done
    // twice restores the order.
    EXPECT_EQ(KCipher::Shuffle(bytes), (KBytes{5, 1, 3, 2, 4, 0}));
}

TEST(KCompressor, TagsOnlyWhatGetsShorterAndStopsAtItsLimit) {
    // Two bytes cannot get shorter, so they come back without a tag.
    EXPECT_EQ(KCompressor::Compress(ToBytes("{}")), ToBytes("{}"));
    const KBytes packed = KCompressor::Compress(KBytes(1000, 'a'));
    EXPECT_TRUE(AsText(packed).starts_with(AsText(FromHex("194c43082f98bd2d78"))));
    EXPECT_EQ(KCompressor::Decompress(packed, 1000), KBytes(1000, 'a'));
    // The limit is inclusive: 1000 bytes pass at 1000 and fail at 999.
    EXPECT_THROW(KCompressor::Decompress(packed, 999), KFormatError);
}

TEST(KCipher, DamagedBytesGiveAnErrorOrARecord) {
    Sample sample;
    sample.name = std::string(200, 'n');
    // The fixed seed makes the same damage recur on each run.
    std::mt19937 random(1);
    for (const bool compress : {false, true}) {
        for (const int method : {0, KCipher::ShuffleMethod}) {
            const auto decode = [&](KBytes bytes) {
                return KCipher::DecodeObject<Sample>(std::move(bytes), Key, compress, method);
            };
            const KBytes encoded = KCipher::EncodeObject(sample, Key, compress, method);
            EXPECT_EQ(decode(encoded)->name, sample.name);
            for (size_t at = 0; at < encoded.size(); ++at) {
                // Covers every proper prefix, starting with the empty one; a record that is cut
                // short must never decode.
                EXPECT_THROW(decode(KBytes(encoded.data(), encoded.data() + at)), KFormatError);
                KBytes damaged = encoded;
                damaged[at] = static_cast<uint8_t>(random());
                // The random byte may equal the old one or hit harmless content, so success is
                // allowed. Any exception other than KFormatError escapes and fails the test.
                try {
                    decode(damaged);
                } catch (const KFormatError&) {
                    continue;
                }
            }
        }
    }
}

TEST(KBytes, Base64GoesBothWays) {
    // The last case yields the 6-bit values 63, 63, 59, 61, which tells the standard alphabet with
    // its slash from the URL variant.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo\xFF\xFE\xFD", "Zm9v//79"}};
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(ToBase64(AsBytes(plain)), text);
        EXPECT_EQ(FromBase64(text), ToBytes(plain));
    }
    for (const char* bad : {"Zg=", "Z!==", "===="})
        EXPECT_THROW(FromBase64(bad), KFormatError) << bad;
}
