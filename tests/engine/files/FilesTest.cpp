/*
 * Checks how data is read and kept: JSON and XML parsing, file lookup with language variants, and
 * the settings store. The parser tests need no fixture, while the lookup test fills an overlay
 * folder and the settings tests share one database path in a temporary folder. Settings change in
 * memory first and reach the file at a director step or an explicit flush, which a second
 * `Settings` object on the same path makes visible.
 */
#include <sys/resource.h>

#include <csignal>

#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

using Files = EngineTest;

class StoredSettings : public testing::Test {
protected:
    // Reads through a fresh object, so the answer comes from the file and not from what
    // `settings()` holds in memory. "unset" tells a missing key from a stored empty string.
    std::string reopened(const char* key) const {
        Settings other;
        other.open(path);
        return other.getString(key, "unset");
    }

    // Must stay above `path`, whose initialiser uses it: members are initialised in order of
    // declaration.
    TemporaryFolder folder;
    std::string path = folder.path() / "settings.db";
};

}  // namespace

TEST(Json, OnlyAnIntegerReadsAsOneAndBeyondThirtyTwoBitsAsTheNearestEnd) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"15", 15},
                 {"-0", 0},
                 {"15.0", 7},
                 {"9.5", 7},
                 {"1e2", 7},
                 {"-1e308", 7},
                 {"5000000000", 2147483647},
                 {"-5000000000", -2147483648},
                 {"\"9\"", 7},
                 {"true", 7},
                 {"null", 7}};
    // 7 is the fallback, so a row expecting 7 is one that was refused. "15.0" is refused although
    // its value is whole, because the way it is written counts; 5000000000 is an integer and is
    // clamped to 2147483647.
    for (const auto& c : cases) EXPECT_EQ(Json::parse(c.text)->asInt(7), c.expected) << c.text;
}

TEST(Json, ANumberKeepsTheTextItWasWrittenIn) {
    const struct {
        const char* text;
        const char* written;
        double value;
    } cases[] = {{"2.10", "2.10", 2.1},   {"2.5e1", "2.5e1", 25},
                 {"-0.0", "-0.0", 0},     {"3", "3", 3},
                 {"1e-400", "1e-400", 0}, {"18446744073709551616", "18446744073709551616", 1.8446744073709552e19}};
    for (const auto& c : cases) {
        const Json number = *Json::parse(c.text);
        EXPECT_EQ(number.numberText(), c.written) << c.text;
        EXPECT_DOUBLE_EQ(number.asDouble(), c.value) << c.text;
    }
    // The written form is available from `numberText` alone: dumping writes the value, and
    // comparing goes by the value too, so 2.10 and 2.1 are equal.
    EXPECT_EQ(Json::parse("[2.10, 2.1]")->dump(), "[2.1,2.1]");
    EXPECT_EQ((*Json::parse("2.10")), Json(2.1));
    EXPECT_EQ(Json(2.5).numberText(), "2.5");
    EXPECT_EQ(Json("2.5").numberText(), "");
    // Too large for a double makes the whole document fail, whereas the too small 1e-400 above is
    // accepted and reads as 0.
    EXPECT_FALSE(Json::parse("[1e400]"));
}

TEST(Json, WrongTypesAndMissingMembersGiveTheFallback) {
    const Json json = *Json::parse(R"({"n": 1.5, "big": 5000000000, "list": [1], "s": "x"})");
    EXPECT_EQ(json["n"].asInt64(9), 9);
    EXPECT_EQ(json["big"].asInt64(), 5000000000);
    // Index 3 is past the end of a one-element list, and a member is then asked of that missing
    // value. Both steps give something that can be queried further, so callers can chain lookups
    // and check once at the end.
    EXPECT_EQ(json["list"][3]["deeper"].asString("none"), "none");
    EXPECT_THAT(json["s"].elements(), testing::IsEmpty());
}

TEST(Json, KeepsOrderAndRawBytesAndRefusesWhatIsCutOrBottomless) {
    // The second key is not valid UTF-8. It has to come back byte for byte, so the parser may
    // neither reject nor repair it.
    const std::string text = "{\"z\":0.1,\"\xF1\xF1\":[true,null,{}],\"a\":-3}";
    EXPECT_EQ(Json::parse(text)->dump(), text);
    EXPECT_EQ(Json(0.1f).dump(), "0.1");
    // The cases are empty input, a cut inside the second key, a surplus closing brace and a
    // million open brackets, which would exhaust the stack if nesting depth had no limit.
    for (const std::string& bad : {std::string(), text.substr(0, 12), text + "}", std::string(1'000'000, '[')}) {
        EXPECT_FALSE(Json::parse(bad));
    }
}

TEST(Xml, AttributesKeepTheirOrderAndTextComesInOnePiece) {
    struct Recorder : XmlHandler {
        void startElement(const std::string&, const Attributes& attributes) override {
            for (const auto& attribute : attributes) seen.push_back(attribute.first);
        }
        void text(const std::string& content) override { seen.push_back(content); }
        std::vector<std::string> seen;
    } recorder;
    EXPECT_TRUE(parseXml("<a>\n <b z='1' a='2'>fish &amp;\nchips</b>\n</a>", recorder));
    // The line breaks between the tags bring no `text` call, and the entity does not split the
    // text into several calls.
    EXPECT_THAT(recorder.seen, ElementsAre("z", "a", "fish &\nchips"));
    EXPECT_FALSE(parseXml("<a><b></a>", recorder));
}

TEST_F(Files, OneTreeServesBothSpellingsAndOnlySomeKindsHaveLanguageVariants) {
    // Each file contains its own name, so the text read back tells which file was picked.
    for (const char* name : {"a.xml", "a-ru.xml", "a.json", "a-ru.json", "b.xml"}) overlay.write(name, name);
    EXPECT_EQ(files().read("res/a.xml"), "a.xml");
    Environment::get().setLanguageCode("ru");
    EXPECT_EQ(files().read("a.xml"), "a-ru.xml");
    // No Russian variant of b.xml exists, so the plain file serves. For a.json one does exist and
    // is passed over, since that kind has no variants.
    EXPECT_EQ(files().read("res/b.xml"), "b.xml");
    EXPECT_EQ(files().read("a.json"), "a.json");
    EXPECT_EQ(files().read("c.xml"), std::nullopt);
}

TEST_F(StoredSettings, ChangesAreStoredTogetherAtTheFlush) {
    ASSERT_TRUE(settings().open(path));
    // 2 to the power of 40 doesn't fit in 32 bits, so a narrowing anywhere on the way to the file
    // would show.
    settings().setInt("coins", int64_t{1} << 40);
    settings().setString("empty", "");
    EXPECT_EQ(reopened("coins"), "unset");
    director().step();
    EXPECT_EQ(reopened("coins"), "1099511627776");
    EXPECT_EQ(reopened("empty"), "");
    settings().erase("coins");
    director().step();
    EXPECT_EQ(reopened("coins"), "unset");
}

TEST_F(StoredSettings, ADamagedFileIsSetAsideNotOverwritten) {
    const std::string rubbish(5000, 'x');
    folder.write("settings.db", rubbish);
    // The name of the file set aside ends in the clock's time, so the clock is pinned to make that
    // name predictable.
    Environment::get().pinClock(77);
    ASSERT_TRUE(settings().open(path));
    EXPECT_EQ(files().read(path + ".damaged-77"), rubbish);
    EXPECT_FALSE(Settings().open(folder.path() / "no" / "such" / "folder.db"));
}

TEST_F(StoredSettings, AFailedWriteIsTriedAgain) {
    ASSERT_TRUE(settings().open(path));
    settings().setString("goods", "given");

    // Exceeding the file size limit raises this signal, which by default ends the process.
    // Ignored, it lets the write fail with an error that `flush` can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Just the soft limit drops to zero. The hard limit stays as it was, because an unprivileged
    // process could not raise it again afterwards.
    const rlimit diskFull{0, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &diskFull);
    const bool storedOnAFullDisk = settings().flush();
    setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_FALSE(storedOnAFullDisk);
    // Nothing is set again in between, so the failed flush must have kept the change pending.
    EXPECT_TRUE(settings().flush());
    EXPECT_EQ(reopened("goods"), "given");
}
