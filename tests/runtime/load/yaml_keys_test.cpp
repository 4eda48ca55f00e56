// A mapping's keys are checked for one written twice in time that grows
// with the number of keys, not its square; the error names both lines.
#include <gtest/gtest.h>

#include <string>

#include "app/app_components.h"
#include "runtime/load/screen_loader.h"
#include "runtime/load/yaml_reader.h"

namespace cradle {
namespace {

std::string mapping_of(std::size_t keys) {
    std::string text = "styles:\n";
    for (std::size_t i = 0; i < keys; ++i) text += "  style_" + std::to_string(i) + ": {}\n";
    return text;
}

TEST(YamlKeys, AHugeMappingIsCheckedWithWorkInProportionToItsKeys) {
    for (const std::size_t keys : {6'000u, 60'000u}) {
        SCOPED_TRACE(keys);
        YamlNode root;
        LoadErrors errors;
        YamlReadWork work;
        ASSERT_TRUE(read_yaml(mapping_of(keys), "big.yaml", root, errors, {}, &work));
        ASSERT_EQ(root.entries.size(), 1u);
        EXPECT_EQ(root.entries[0].value.entries.size(), keys);
        // A few comparisons a key: a hash's collisions, never every key before it.
        EXPECT_LE(work.key_comparisons, 4 * keys);
    }
}

TEST(YamlKeys, AKeyWrittenTwiceIsReportedWithBothLines) {
    const struct Case {
        const char* name;
        std::string text;
        int line, column;
        const char* message;
    } cases[] = {
        {"next to each other", "a: 1\na: 2\n", 2, 1,
         "key 'a' appears twice in this mapping (first at line 1)"},
        {"far apart in a long mapping", mapping_of(5'000) + "  style_17: {}\n", 5'002, 3,
         "key 'style_17' appears twice in this mapping (first at line 19)"},
        {"nested, the same key elsewhere is fine", "a:\n  b: 1\nc:\n  b: 2\n  d: 3\n  b: 4\n", 6, 3,
         "key 'b' appears twice in this mapping (first at line 4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        YamlNode root;
        LoadErrors errors;
        EXPECT_FALSE(read_yaml(c.text, "t.yaml", root, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].position.line, c.line);
        EXPECT_EQ(errors[0].position.column, c.column);
        EXPECT_EQ(errors[0].message, c.message);
    }
}

} // namespace
} // namespace cradle
