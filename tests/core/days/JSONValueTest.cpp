/*
 * Pins down a JSON value type: which kind a text decodes to, when two values are equal, what the
 * accessors give for another kind, and how values are written. Decoding and encoding both report
 * failure with an empty optional instead of a partial result. The two are tied together by the
 * rule that a written value must decode to an equal one.
 */
#include "days/JSONValue.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace daybrook {
namespace {

TEST(JSONValue, DecodingPicksTheFirstKindThatFits) {
    // Integers are tried before numbers. 9223372036854775807 still fits 64 bits, one more doesn't
    // and becomes a number, and 1.0 is a number because it is written with a fraction.
    struct Case {
        const char* text;
        JSONValue::Kind kind;
    } cases[] = {
        {"true", JSONValue::Kind::boolean},
        {"1", JSONValue::Kind::integer},
        {"-9223372036854775808", JSONValue::Kind::integer},
        {"9223372036854775807", JSONValue::Kind::integer},
        {"9223372036854775808", JSONValue::Kind::number},
        {"1.5", JSONValue::Kind::number},
        {"1.0", JSONValue::Kind::number},
        {"\"x\"", JSONValue::Kind::string},
        {"[1, \"a\"]", JSONValue::Kind::array},
        {"{\"a\": 1}", JSONValue::Kind::object},
        {"null", JSONValue::Kind::null},
    };
    for (const Case& c : cases) {
        const std::optional<JSONValue> value = JSONValue::decode(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(value->kind(), c.kind) << c.text;
    }
    // The smallest value has no positive counterpart, so reading the digits first and negating
    // afterwards would overflow.
    EXPECT_EQ(JSONValue::decode("-9223372036854775808")->integer(),
              std::numeric_limits<int64_t>::min());
}

TEST(JSONValue, EqualityKeepsIntegersAndNumbersApart) {
    EXPECT_NE(JSONValue(1), JSONValue(1.0));
    EXPECT_EQ(JSONValue(1.0), *JSONValue::decode("1.0"));
    // Key order and spacing don't matter for objects, but element order does for arrays.
    EXPECT_EQ(*JSONValue::decode("{\"b\": [1, {\"c\": null}], \"a\": true}"),
              *JSONValue::decode("{\"a\":true,\"b\":[1,{\"c\":null}]}"));
    EXPECT_NE(*JSONValue::decode("[1, 2]"), *JSONValue::decode("[2, 1]"));
    EXPECT_NE(*JSONValue::decode("{\"a\": 1}"), *JSONValue::decode("{\"a\": 1, \"b\": 1}"));
}

TEST(JSONValue, AccessorsGiveNothingForOtherKinds) {
    const JSONValue object = *JSONValue::decode(R"({"name": "x", "n": 3})");
    ASSERT_NE(object["name"], nullptr);
    EXPECT_EQ(*object["name"]->string(), "x");
    EXPECT_EQ(object["missing"], nullptr);
    EXPECT_EQ(object["n"]->integer(), 3);
    EXPECT_EQ(object["n"]->string(), nullptr);
    EXPECT_FALSE(object["name"]->integer());
    // Indexing something that isn't an object gives nullptr, the same as a missing key, so lookups
    // need one check.
    EXPECT_EQ(JSONValue("x")["name"], nullptr);
}

TEST(JSONValue, DecodingRefusesBrokenInput) {
    // Without a depth limit, a recursive parser could run out of stack on this many open brackets.
    const std::string deep(100000, '[');
    // One level too many but properly closed, so depth is the sole reason to refuse it.
    const std::string justTooDeep =
        std::string(JSONValue::depthLimit + 1, '[') + std::string(JSONValue::depthLimit + 1, ']');
    const std::string invalidUtf8 = "[\"caf\xC3\"]";
    // The length of 7 keeps the NUL and the brace after it; without it the string would end at the
    // NUL.
    const std::string nul("{\"a\":\0}", 7);
    for (const std::string& text :
         {std::string("{\"a\": 1"), std::string(""), std::string("{\"a\": 1} x"), invalidUtf8, deep,
          justTooDeep, std::string("1e400"), std::string("[NaN]"), std::string("\"\\ud800\""), nul,
          std::string("// c\n1")}) {
        EXPECT_FALSE(JSONValue::decode(text)) << text.substr(0, 40);
    }
    const std::string deepest =
        std::string(JSONValue::depthLimit, '[') + std::string(JSONValue::depthLimit, ']');
    EXPECT_TRUE(JSONValue::decode(deepest));
}

TEST(JSONValue, PrettyFormSortsKeysAndSpacesColons) {
    const JSONValue value = *JSONValue::decode(
        R"({"b": [1, -2.5, "a/b", {"z": null, "y": false}], "a": {}, "c": [], "d": "tab\tquote\"\u0001"})");
    // Keys come out sorted at each level, empty containers stay on one line and the slash isn't
    // escaped.
    const std::string expected = R"({
  "a" : {},
  "b" : [
    1,
    -2.5,
    "a/b",
    {
      "y" : false,
      "z" : null
    }
  ],
  "c" : [],
  "d" : "tab\tquote\"\u0001"
})";
    EXPECT_EQ(value.encoded(JSONValue::Style::pretty), expected);
    EXPECT_EQ(
        value.encoded(JSONValue::Style::compact),
        R"({"a":{},"b":[1,-2.5,"a/b",{"y":false,"z":null}],"c":[],"d":"tab\tquote\"\u0001"})");
}

TEST(JSONValue, WrittenValuesReadBackEqual) {
    // 1.0 must be written with a fraction or exponent, or it would read back as an integer and no
    // longer be equal. 18446744073709551615 is beyond 64-bit integers, so it is held as a double,
    // rounded to 2^64.
    for (const char* text : {"1.0", "0.1", "1e+100", "-0.0", "18446744073709551615", "123",
                             "\"日本語 / ü \\\\ \\n\"", "[[], {}, [null]]"}) {
        const JSONValue value = *JSONValue::decode(text);
        const std::optional<std::string> written = value.encoded(JSONValue::Style::compact);
        ASSERT_TRUE(written) << text;
        EXPECT_EQ(JSONValue::decode(*written), value) << text << " → " << *written;
    }
}

TEST(JSONValue, EncodingRefusesWhatJSONCannotHold) {
    // NaN and infinity have no JSON form. Invalid UTF-8 fails the whole encoding, whether it sits
    // in a nested string or in a key.
    for (const JSONValue& value : {JSONValue(std::numeric_limits<double>::quiet_NaN()),
                                   JSONValue(std::numeric_limits<double>::infinity()),
                                   JSONValue(JSONValue::Array{1, std::string("bad \xFF byte")}),
                                   JSONValue(JSONValue::Object{{std::string("key \xC3"), 1}})}) {
        EXPECT_FALSE(value.encoded(JSONValue::Style::pretty));
        EXPECT_FALSE(value.encoded(JSONValue::Style::compact));
    }
}

}  // namespace
}  // namespace daybrook
