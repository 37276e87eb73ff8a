/*
 * Checks a key-value store backend, chosen by the StoreContract fixture's parameter, in two
 * layers: the store's own typed values under keys, and what SettingsStore does on top of it when
 * loading and when options change. Each test reaches the store through store(), empties it with
 * fresh_store() between cases, and uses subject().put_blob to plant a binary value, which the
 * key's write methods used here cannot make. SettingsStore::load fills a Settings, reports hot
 * keys through HotKeyItems and reconciles the Run value. Here the hot keys are recorded as
 * strings, and FixedPath gives the program path, so the expected Run value is kRunCommand.
 */
#include "store_contract.h"

#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "engine/settings.h"

namespace vistrel {
namespace {

constexpr char kPath[] = "C:\\Programs\\Vistrel\\Vistrel.exe";
// A Run value pointing somewhere other than kPath, for the moved-program and leftover-value cases.
constexpr char kOtherPath[] = "D:\\Old place\\Vistrel.exe";
// What the Run value holds: the path in quotes.
constexpr char kRunCommand[] = "\"C:\\Programs\\Vistrel\\Vistrel.exe\"";

// Returns the same path on every call, so the Run command that SettingsStore writes can be
// compared with kRunCommand.
class FixedPath final : public ExecutablePath {
public:
    std::string executable_path() const override { return kPath; }
};

// Logs each call in order as "set <item> <value>" or "activate <item>", so a test sees which items
// got a stored key value and where each activate falls.
class RecordingHotKeys final : public HotKeyItems {
public:
    void set_key_value(int item, std::uint16_t key_value) override {
        calls.push_back("set " + std::to_string(item) + " " + std::to_string(key_value));
    }
    void activate(int item) override { calls.push_back("activate " + std::to_string(item)); }

    std::vector<std::string> calls;
};

// Reopens the Run key on each call and yields nullopt when the value is missing or not text.
std::optional<std::string> run_value(KeyValueStore& store) {
    return store.open_key(kRunKey)->read_string(kRunValue);
}

TEST_P(StoreContract, KeepsTypedValuesUnderKeys) {
    {
        // The writes sit in their own scope, so this handle is closed before put_blob and before
        // the key is reopened for the reads below.
        auto key = store().open_key("Software\\Test\\Values");
        ASSERT_TRUE(key);
        EXPECT_TRUE(key->write_integer("negative", -5));
        EXPECT_TRUE(key->write_integer("largest", 0x7FFFFFFF));
        // Text with non-ASCII characters, so the round trip covers more than single-byte text.
        EXPECT_TRUE(key->write_string("text", "休息 1.0"));
        EXPECT_TRUE(key->write_string("empty", ""));
    }
    // A binary value, which the checks below must see as present but readable neither as an
    // integer nor as text.
    subject().put_blob("Software\\Test\\Values", "blob");
    auto key = store().open_key("Software\\Test\\Values");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->read_integer("negative"), -5);
    EXPECT_EQ(key->read_integer("largest"), 0x7FFFFFFF);
    EXPECT_EQ(key->read_string("text"), "休息 1.0");
    EXPECT_EQ(key->read_string("empty"), "");
    EXPECT_TRUE(key->value_exists("blob"));
    EXPECT_FALSE(key->value_exists("absent"));

    struct WrongRead {
        const char* name;
        bool as_integer;
    };
    // A missing value, text read as integer, integer read as text and the blob read either way
    // must all come back empty, never converted.
    const WrongRead wrong_reads[] = {{"absent", true},    {"absent", false}, {"text", true},
                                     {"negative", false}, {"blob", true},    {"blob", false}};
    for (const auto& c : wrong_reads) {
        SCOPED_TRACE(std::string(c.name) + (c.as_integer ? " as integer" : " as text"));
        EXPECT_FALSE(c.as_integer ? key->read_integer(c.name).has_value() : key->read_string(c.name).has_value());
    }

    // An integer written under a name that held text replaces it, type and all.
    EXPECT_TRUE(key->write_integer("text", 7));
    EXPECT_EQ(key->read_integer("text"), 7);
    EXPECT_TRUE(key->delete_value("text"));
    EXPECT_FALSE(key->value_exists("text"));
    // Deleting a name that is no longer there reports false.
    EXPECT_FALSE(key->delete_value("text"));
}

TEST_P(StoreContract, FirstStartWritesVersionAndRunValueAndRegistersDefaultHotKeys) {
    SettingsStore settings_store(store(), FixedPath());
    Settings settings;
    RecordingHotKeys hot_keys;
    // From an empty store every option takes its default, and each hot-key item is only activated,
    // with no set call before it.
    settings_store.load(settings, hot_keys);

    EXPECT_EQ(settings.AutoRun, true);
    EXPECT_EQ(settings.AutoMinimize, true);
    EXPECT_EQ(settings.CompulsoryRest, true);
    EXPECT_EQ(settings.CompulsoryPremind, false);
    EXPECT_EQ(settings.RestMode, 2);
    EXPECT_EQ(settings.StartDummyTime, 0);
    EXPECT_EQ(settings.HoldWhenBusy, true);
    EXPECT_EQ(hot_keys.calls, (std::vector<std::string>{"activate 0", "activate 1"}));
    auto key = store().open_key(kSettingsKey);
    // First start writes the version but not the AutoRun value; the Run value is written anyway,
    // as AutoRun defaults to true.
    EXPECT_EQ(key->read_string(kVersionValue), "1.0");
    EXPECT_FALSE(key->value_exists(kAutoRunValue));
    EXPECT_EQ(run_value(store()), kRunCommand);
}

TEST_P(StoreContract, LoadReadsEveryStoredOption) {
    {
        auto key = store().open_key(kSettingsKey);
        key->write_string(kVersionValue, "1.0");
        key->write_integer(kAutoRunValue, 0);
        key->write_integer(kAutoMinimizeValue, 0);
        key->write_integer(kCompulsoryRestValue, 0);
        key->write_integer(kCompulsoryPremindValue, 5);  // any non-zero is true
        key->write_integer(kRestModeValue, 1);
        key->write_integer(kStartDummyTimeValue, 45);
        key->write_integer(kHoldWhenBusyValue, 0);
        key->write_integer(kHotKeyValues[0], 0x0341);
        key->write_integer(kHotKeyValues[1], 0x10077B);  // only 16 bits are a key value
    }
    SettingsStore settings_store(store(), FixedPath());
    Settings settings;
    RecordingHotKeys hot_keys;
    settings_store.load(settings, hot_keys);

    EXPECT_EQ(settings.AutoRun, false);
    EXPECT_EQ(settings.AutoMinimize, false);
    EXPECT_EQ(settings.CompulsoryRest, false);
    EXPECT_EQ(settings.CompulsoryPremind, true);
    EXPECT_EQ(settings.RestMode, 1);
    EXPECT_EQ(settings.StartDummyTime, 45);
    EXPECT_EQ(settings.HoldWhenBusy, false);
    // 0x0341 is 833; 0x10077B keeps only its low 16 bits, 0x077B, which is 1915. Each item's set
    // call comes just before its activate.
    EXPECT_EQ(hot_keys.calls, (std::vector<std::string>{"set 0 833", "activate 0", "set 1 1915", "activate 1"}));
}

TEST_P(StoreContract, StoredValuesAreHeldToWhatTheSettingsPageOffers) {
    struct Case {
        const char* name;
        const char* value_name;
        std::int32_t stored;
        std::int32_t rest_mode;
        std::int32_t boot_grace;
        std::vector<std::string> hot_key_calls;
    };
    const Settings defaults;
    const std::vector<std::string> default_keys = {"activate 0", "activate 1"};
    // Boot grace is held to 0..60: 100000 and 61 load as 60, -5 and the lowest int32 as 0. A rest
    // mode outside 0..2 takes the default. Of these hot-key values only 0x0351 (849) is taken;
    // 0x30041 cut to 16 bits is 0x0041, which the bare-letter case already refuses.
    const Case cases[] = {
        {"a boot grace of 69 days is an hour", kStartDummyTimeValue, 100000, 2, 60, default_keys},
        {"the longest boot grace", kStartDummyTimeValue, 60, 2, 60, default_keys},
        {"one minute more", kStartDummyTimeValue, 61, 2, 60, default_keys},
        {"a negative boot grace is none", kStartDummyTimeValue, -5, 2, 0, default_keys},
        {"the lowest of all", kStartDummyTimeValue, std::numeric_limits<std::int32_t>::min(), 2, 0, default_keys},
        {"dialog", kRestModeValue, 0, 0, 0, default_keys},
        {"screen saver", kRestModeValue, 2, 2, 0, default_keys},
        {"a rest mode past the last", kRestModeValue, 3, defaults.RestMode, 0, default_keys},
        {"a negative rest mode", kRestModeValue, -1, defaults.RestMode, 0, default_keys},
        {"a bare letter as the call-up key", kHotKeyValues[0], 0x0041, 2, 0, default_keys},
        {"Shift and a function key", kHotKeyValues[0], 0x047B, 2, 0, default_keys},
        {"a bare function key", kHotKeyValues[0], 0x007A, 2, 0, default_keys},
        {"no key", kHotKeyValues[0], 0, 2, 0, default_keys},
        {"Ctrl and Alt without a key", kHotKeyValues[1], 0x0300, 2, 0, default_keys},
        {"Ctrl+Alt+Q", kHotKeyValues[1], 0x0351, 2, 0, {"activate 0", "set 1 849", "activate 1"}},
        {"a bare letter above 16 bits", kHotKeyValues[1], 0x30041, 2, 0, default_keys},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty store with one value written, so the fields not under
        // test show their defaults, rest mode 2 and boot grace 0.
        fresh_store();
        store().open_key(kSettingsKey)->write_integer(c.value_name, c.stored);
        SettingsStore settings_store(store(), FixedPath());
        Settings settings;
        RecordingHotKeys hot_keys;
        settings_store.load(settings, hot_keys);
        EXPECT_EQ(settings.RestMode, c.rest_mode);
        EXPECT_EQ(settings.StartDummyTime, c.boot_grace);
        EXPECT_EQ(hot_keys.calls, c.hot_key_calls);
        // Load corrects only the copy it reads and does not write the corrected value back.
        EXPECT_EQ(store().open_key(kSettingsKey)->read_integer(c.value_name), c.stored) << "the stored value stays";
    }
}

TEST_P(StoreContract, TheLanguageIsOneTheSettingsPageOffersAndAnyOtherValueFollowsTheSystem) {
    struct Case {
        std::int32_t stored;
        std::int32_t loaded;
    };
    // Only 0, 1 and 2 survive; anything else loads as 0. Cut to 16 bits, 0x10001 would be 1, so
    // the language is checked as the whole value.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {0x10001, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        fresh_store();
        store().open_key(kSettingsKey)->write_integer(kLanguageValue, c.stored);
        SettingsStore settings_store(store(), FixedPath());
        Settings settings;
        RecordingHotKeys hot_keys;
        settings_store.load(settings, hot_keys);
        EXPECT_EQ(settings.LanguageChoice, c.loaded);
    }
    // A Settings that has loaded nothing holds kAutomaticLanguage.
    EXPECT_EQ(Settings{}.LanguageChoice, kAutomaticLanguage);
}

TEST_P(StoreContract, ValueOfTheWrongTypeKeepsItsDefaultAndTheLoadGoesOn) {
    const char* const names[] = {kAutoRunValue,  kAutoMinimizeValue,   kCompulsoryRestValue, kCompulsoryPremindValue,
                                 kRestModeValue, kStartDummyTimeValue, kHoldWhenBusyValue,   kHotKeyValues[0]};
    for (const char* wrong : names) {
        for (bool as_blob : {false, true}) {
            SCOPED_TRACE(std::string(wrong) + (as_blob ? " as a blob" : " as text"));
            fresh_store();
            {
                auto key = store().open_key(kSettingsKey);
                for (const char* name : names) {
                    // Every option is first stored as a usable integer: rest mode 1, the first hot
                    // key 0x0351, the rest 0.
                    key->write_integer(name, std::string_view(name) == kRestModeValue     ? 1
                                             : std::string_view(name) == kHotKeyValues[0] ? 0x0351
                                                                                          : 0);
                }
                if (as_blob) {
                    // The handle is dropped before put_blob writes a blob under the spoiled name
                    // in place of its integer; the other branch writes the text "1" there instead.
                    key.reset();
                    subject().put_blob(kSettingsKey, wrong);
                } else {
                    key->write_string(wrong, "1");
                }
            }
            SettingsStore settings_store(store(), FixedPath());
            Settings settings;
            RecordingHotKeys hot_keys;
            settings_store.load(settings, hot_keys);

            const Settings defaults;
            // A field loads its default only when its own name was spoiled; every other field must
            // still hold what was stored, so one bad value neither ends the load nor disturbs the
            // rest.
            const auto expect = [&](const char* name, auto loaded, auto stored, auto fallback) {
                EXPECT_EQ(loaded, name == std::string_view(wrong) ? fallback : stored) << name;
            };
            expect(kAutoRunValue, settings.AutoRun, false, defaults.AutoRun);
            expect(kAutoMinimizeValue, settings.AutoMinimize, false, defaults.AutoMinimize);
            expect(kCompulsoryRestValue, settings.CompulsoryRest, false, defaults.CompulsoryRest);
            expect(kCompulsoryPremindValue, settings.CompulsoryPremind, false, defaults.CompulsoryPremind);
            expect(kRestModeValue, settings.RestMode, 1, defaults.RestMode);
            expect(kStartDummyTimeValue, settings.StartDummyTime, 0, defaults.StartDummyTime);
            expect(kHoldWhenBusyValue, settings.HoldWhenBusy, false, defaults.HoldWhenBusy);
            // With the first hot key spoiled neither item gets a set call; otherwise 0x0351 loads
            // as "set 0 849".
            const std::vector<std::string> keys_set =
                wrong == std::string_view(kHotKeyValues[0])
                    ? std::vector<std::string>{"activate 0", "activate 1"}
                    : std::vector<std::string>{"set 0 849", "activate 0", "activate 1"};
            EXPECT_EQ(hot_keys.calls, keys_set);
            // The start-with-Windows value is still reconciled afterwards.
            EXPECT_EQ(run_value(store()).has_value(), wrong == std::string_view(kAutoRunValue));
        }
    }
}

TEST_P(StoreContract, VersionOtherThanOnePointZeroIsRewritten) {
    struct Case {
        const char* name;
        std::function<void(KeyValueKey&)> store_version;
    };
    const Case cases[] = {
        {"other text", [](KeyValueKey& key) { key.write_string(kVersionValue, "2.3"); }},
        {"empty text", [](KeyValueKey& key) { key.write_string(kVersionValue, ""); }},
        {"an integer", [](KeyValueKey& key) { key.write_integer(kVersionValue, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_store();
        // Version and rest mode go in through separate opens; RestMode 0 still loading as 0 shows
        // a rewritten version keeps the other stored options in use.
        c.store_version(*store().open_key(kSettingsKey));
        store().open_key(kSettingsKey)->write_integer(kRestModeValue, 0);
        SettingsStore settings_store(store(), FixedPath());
        Settings settings;
        RecordingHotKeys hot_keys;
        settings_store.load(settings, hot_keys);
        EXPECT_EQ(store().open_key(kSettingsKey)->read_string(kVersionValue), "1.0");
        EXPECT_EQ(settings.RestMode, 0);
    }
}

TEST_P(StoreContract, RunValueFollowsAutoRunAtStart) {
    struct Case {
        const char* name;
        std::optional<int> auto_run;
        std::optional<std::string> before;
        std::optional<std::string> after;
    };
    // The Run value is compared as exact text: when on, a path in other letter case or without
    // quotes is rewritten to kRunCommand; when off, any value is deleted; an absent AutoRun counts
    // as on.
    const Case cases[] = {
        {"on by default, no value", std::nullopt, std::nullopt, kRunCommand},
        {"on, the program was moved", 1, kOtherPath, kRunCommand},
        {"on, path in other letter case is rewritten", 1, "\"c:\\programs\\vistrel\\vistrel.exe\"", kRunCommand},
        {"on and right", 1, kRunCommand, kRunCommand},
        {"on, the bare path an older version wrote is quoted", 1, kPath, kRunCommand},
        {"off, a leftover value is deleted", 0, kOtherPath, std::nullopt},
        {"off, an older version's bare path is deleted", 0, kPath, std::nullopt},
        {"off, no value", 0, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_store();
        if (c.auto_run) {
            store().open_key(kSettingsKey)->write_integer(kAutoRunValue, *c.auto_run);
        }
        if (c.before) {
            store().open_key(kRunKey)->write_string(kRunValue, *c.before);
        }
        SettingsStore settings_store(store(), FixedPath());
        Settings settings;
        RecordingHotKeys hot_keys;
        settings_store.load(settings, hot_keys);
        EXPECT_EQ(run_value(store()), c.after);
    }
}

TEST_P(StoreContract, StartWithWindowsSwitchTwiceReturnsToTheFirstState) {
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "starting on" : "starting off");
        fresh_store();
        SettingsStore settings_store(store(), FixedPath());
        Settings settings;
        settings.AutoRun = first;
        RecordingHotKeys hot_keys;
        // AutoRun is stored as well as set in Settings, so load and the store agree on the
        // starting state.
        store().open_key(kSettingsKey)->write_integer(kAutoRunValue, first ? 1 : 0);
        settings_store.load(settings, hot_keys);
        const auto initial_run = run_value(store());

        settings_store.switch_auto_run(settings, first);  // the same state, as set from code at start
        EXPECT_EQ(settings.AutoRun, first);
        // Switching to the state already held leaves the Run value as load left it.
        EXPECT_EQ(run_value(store()), initial_run);

        // A real switch updates the field, the stored AutoRun integer and the Run value, which is
        // written when on and deleted when off.
        settings_store.switch_auto_run(settings, !first);
        EXPECT_EQ(settings.AutoRun, !first);
        EXPECT_EQ(store().open_key(kSettingsKey)->read_integer(kAutoRunValue), first ? 0 : 1);
        EXPECT_EQ(run_value(store()), first ? std::nullopt : std::optional<std::string>(kRunCommand));

        settings_store.switch_auto_run(settings, first);
        EXPECT_EQ(settings.AutoRun, first);
        EXPECT_EQ(store().open_key(kSettingsKey)->read_integer(kAutoRunValue), first ? 1 : 0);
        // Switching back restores the Run value load produced, so two switches make a round trip.
        EXPECT_EQ(run_value(store()), initial_run);
    }
}

TEST_P(StoreContract, OptionsAreWrittenAsTheyChange) {
    // No load runs here; write_setting and toggle_option write straight into the settings key of
    // an empty store.
    SettingsStore settings_store(store(), FixedPath());
    Settings settings;
    settings_store.write_setting(kRestModeValue, 0);
    settings_store.write_setting(kStartDummyTimeValue, 30);
    // CompulsoryRest is already true by default, so asking for true returns false; asking for
    // false returns true, flips the field and stores 0.
    EXPECT_FALSE(settings_store.toggle_option(settings.CompulsoryRest, kCompulsoryRestValue, true));
    EXPECT_TRUE(settings_store.toggle_option(settings.CompulsoryRest, kCompulsoryRestValue, false));
    EXPECT_FALSE(settings.CompulsoryRest);
    auto key = store().open_key(kSettingsKey);
    EXPECT_EQ(key->read_integer(kRestModeValue), 0);
    EXPECT_EQ(key->read_integer(kStartDummyTimeValue), 30);
    EXPECT_EQ(key->read_integer(kCompulsoryRestValue), 0);
}

}  // namespace
}  // namespace vistrel
