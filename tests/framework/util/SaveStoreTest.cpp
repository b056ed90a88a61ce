/*
 * Covers the normal life of the save store: defaults on a first run, values read back from memory,
 * and values that survive a restart through the file. Setters change memory; the file appears on
 * Save, or when the world reports a pause, a loss of focus or a quit. Most tests therefore set
 * values, cause a write, call Restart and compare. The rest pin the cases in which the file must
 * stay absent or unchanged, such as use before Initialize.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include "SaveStoreFixture.h"
#include "engine/core/Log.h"

using OrvaneKit::Fw::BigInteger;
using OrvaneKit::Fw::SaveStore;

namespace {

// Copies the representation with memcpy, because reading a float through an integer pointer is
// undefined behaviour. Comparing bits is needed as 0.0f == -0.0f is true and a NaN is unequal even
// to itself.
std::uint32_t Bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

float FromBits(std::uint32_t b) {
    float f;
    std::memcpy(&f, &b, 4);
    return f;
}

}  // namespace

TEST_F(SaveStoreTest, FirstRunHasNoKeysAndEveryGetterReturnsItsDefault) {
    SaveStore::Initialize();
    EXPECT_FALSE(SaveStore::HasKey(OrvaneKit::Fw::SaveStore::FileName));
    EXPECT_FALSE(SaveStore::HasKey("stage"));
    // A missing text comes back as nullopt, whereas the numeric and bool getters return zero or
    // false, so for those kinds HasKey is what tells a missing key from a stored default.
    EXPECT_EQ(SaveStore::GetString("name"), std::nullopt);
    EXPECT_EQ(SaveStore::GetFloat("money"), 0.0f);
    EXPECT_EQ(SaveStore::GetInt("stage"), 0);
    EXPECT_FALSE(SaveStore::GetBool("vibration"));
    EXPECT_EQ(SaveStore::GetBigInteger("gems"), BigInteger(0));
    EXPECT_FALSE(std::filesystem::exists(File())) << "opening the store writes nothing";
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Warning) + h.log().Count(Engine::LogLevel::Error), 0);
}

TEST_F(SaveStoreTest, SetValuesReadBackInTheSameRunWithoutAnyFile) {
    SaveStore::Initialize();
    SaveStore::SetInt("stage", 7);
    SaveStore::SetString("name", "");
    EXPECT_EQ(SaveStore::GetInt("stage"), 7);
    EXPECT_EQ(SaveStore::GetString("name"), std::string()) << "an empty text is a value, not a missing key";
    EXPECT_TRUE(SaveStore::HasKey("name"));
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(SaveStoreTest, EveryKindRoundTripsThroughTheFile) {
    const float floats[] = {0.0f,
                            -0.0f,
                            0.5f,
                            -1234.5678f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            FromBits(0x7FC00001u) /* a NaN with payload */};
    const std::int32_t ints[] = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    // 9223372036854775808 is one more than the int64_t maximum, so a store that squeezed big
    // integers into 64 bits would fail here.
    const char* bigs[] = {"0", "-1", "9223372036854775808", "-123456789012345678901234567890123456789"};
    SaveStore::Initialize();
    for (std::size_t i = 0; i < std::size(floats); ++i)
        SaveStore::SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(ints); ++i) SaveStore::SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < std::size(bigs); ++i)
        SaveStore::SetBigInteger("b" + std::to_string(i), BigInteger::Parse(bigs[i]));
    SaveStore::SetBool("yes", true);
    SaveStore::SetBool("no", false);
    SaveStore::SetString("text", "snow");
    SaveStore::SetString("empty", "");
    ASSERT_TRUE(SaveStore::Save());

    // From here on the values can come only from the file, because the restart has closed the
    // store that held them in memory.
    Restart();
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(Bits(SaveStore::GetFloat("f" + std::to_string(i))), Bits(floats[i]))
            << "float " << i << " bit for bit";
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(SaveStore::GetInt("i" + std::to_string(i)), ints[i]);
    for (std::size_t i = 0; i < std::size(bigs); ++i)
        EXPECT_EQ(SaveStore::GetBigInteger("b" + std::to_string(i)).ToString(), bigs[i]);
    EXPECT_TRUE(SaveStore::GetBool("yes"));
    // GetBool also returns false for a missing key, so HasKey is needed to prove that a stored
    // false was written.
    EXPECT_TRUE(SaveStore::HasKey("no"));
    EXPECT_FALSE(SaveStore::GetBool("no"));
    EXPECT_EQ(SaveStore::GetString("text"), "snow");
    EXPECT_EQ(SaveStore::GetString("empty"), std::string());
}

TEST_F(SaveStoreTest, AwkwardKeysAndTextsRoundTripAndCannotForgeEntries) {
    using namespace std::string_literals;
    // What a forged entry would look like inside a value: kind 1 (bool), key length 6, "forged", true.
    const std::string forged = "\x01\x06\x00\x00\x00"s + "forged" + "\x01"s;
    const std::string texts[] = {
        ""s,    "two\nlines\r\nand a tab\t"s, "sn\u00f6w \u96ea \U0001F9CA"s, "nul\0inside"s,
        forged, "\xff\xfe not UTF-8"s,        std::string(100000, 'x')};
    SaveStore::Initialize();
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        // Each text serves once as a key and once as a value, so both fields must carry zero
        // bytes, line breaks, invalid UTF-8 and 100000 characters unchanged.
        SaveStore::SetString(texts[i], "value of " + std::to_string(i));
        SaveStore::SetString("value" + std::to_string(i), texts[i]);
    }
    ASSERT_TRUE(SaveStore::Save());

    Restart();
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(SaveStore::GetString(texts[i]), "value of " + std::to_string(i)) << "key " << i;
        EXPECT_EQ(SaveStore::GetString("value" + std::to_string(i)), texts[i]) << "value " << i;
    }
    // If a value's bytes were ever read as entries, this key would exist.
    EXPECT_FALSE(SaveStore::HasKey("forged"));
}

TEST_F(SaveStoreTest, DeletionsReachTheFile) {
    SaveStore::Initialize();
    SaveStore::SetInt("a", 1);
    SaveStore::SetInt("b", 2);
    SaveStore::DeleteKey("a");
    // Deleting a key that was never set has no effect and must not disturb the save that follows.
    SaveStore::DeleteKey("never-set");
    ASSERT_TRUE(SaveStore::Save());
    Restart();
    EXPECT_FALSE(SaveStore::HasKey("a"));
    EXPECT_EQ(SaveStore::GetInt("b"), 2);
    SaveStore::DeleteAll();
    // An initialized store that has become empty is still written; otherwise "b" would return on
    // the next start. Compare the store that was never initialized, whose Save is refused.
    ASSERT_TRUE(SaveStore::Save());
    Restart();
    EXPECT_FALSE(SaveStore::HasKey("b"));
}

TEST_F(SaveStoreTest, ReadingUnderAnotherKindGivesTheDefaultWithAWarning) {
    SaveStore::Initialize();
    SaveStore::SetFloat("volume", 0.25f);
    EXPECT_EQ(SaveStore::GetInt("volume"), 0);
    EXPECT_EQ(SaveStore::GetString("volume"), std::nullopt);
    // Two reads under the wrong kind give two warnings, each naming the key.
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Warning, "'volume'"), 2);
    EXPECT_EQ(SaveStore::GetFloat("volume"), 0.25f) << "the entry itself is unchanged";
}

TEST_F(SaveStoreTest, UseBeforeInitializeWarnsAndNeverTouchesTheFile) {
    // The bytes are no valid save file on purpose: had the store opened them, they would have been
    // moved aside and the last check would fail.
    WriteBytes(File(), "whatever was there");
    EXPECT_EQ(SaveStore::GetInt("stage"), 0);
    EXPECT_FALSE(SaveStore::HasKey("stage"));
    EXPECT_FALSE(SaveStore::Save()) << "an empty store must not replace the file";
    h.world().NotifyPause(true);
    SaveStore::WaitForBackgroundWrites();
    // The count is a minimum, so the number of warnings from the pause on top of the direct calls
    // is left open.
    EXPECT_GE(h.log().Count(Engine::LogLevel::Warning, "before SaveStore.Initialize"), 3);
    EXPECT_EQ(ReadBytes(File()), "whatever was there");
}

TEST_F(SaveStoreTest, AutomaticWritesOnPauseFocusLossAndQuit) {
    struct Case {
        const char* name;
        void (*trigger)(Engine::World&);
    };
    const Case cases[] = {
        {"pause", [](Engine::World& w) { w.NotifyPause(true); }},
        {"focus loss", [](Engine::World& w) { w.NotifyFocus(false); }},
        {"quit", [](Engine::World& w) { w.NotifyQuit(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Testing::Harness run;
        // Reset comes after the new harness is created, so that Initialize opens the file in this
        // case's own folder.
        SaveStore::ResetForTesting();
        SaveStore::Initialize();
        SaveStore::SetBool("PrivacyPolicyAgreed", true);
        SaveStore::SetFloat("volume", 0.75f);
        c.trigger(run.world());
        // Pause and focus loss leave the writing to the background, so the test has to wait before
        // it reads the file again. The quit write is already finished by then.
        SaveStore::WaitForBackgroundWrites();

        Restart();
        EXPECT_TRUE(SaveStore::GetBool("PrivacyPolicyAgreed"));
        EXPECT_EQ(SaveStore::GetFloat("volume"), 0.75f);
        SaveStore::ResetForTesting();
    }
}

TEST_F(SaveStoreTest, ResumingOrRegainingFocusWritesNothing) {
    SaveStore::Initialize();
    SaveStore::SetInt("stage", 3);
    h.world().NotifyPause(false);
    h.world().NotifyFocus(true);
    // Waiting gives a wrongly started background write the time to create the file, so the check
    // below can't pass just by being early.
    SaveStore::WaitForBackgroundWrites();
    EXPECT_FALSE(std::filesystem::exists(File()));
}
