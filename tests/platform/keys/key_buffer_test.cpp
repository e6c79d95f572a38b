#include "platform/keys/key_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace twentyone::platform {
namespace {

using Keys = std::vector<Text>;

// Keys named by their number, so that the order taken shows.
Keys numbered(int from, int count) {
    Keys keys;
    for (int i = from; i < from + count; ++i) keys.push_back(std::to_string(i));
    return keys;
}

Keys takeAll(KeyBuffer& buffer) {
    Keys keys;
    for (Text key = buffer.take(); !key.empty(); key = buffer.take()) keys.push_back(key);
    return keys;
}

TEST(KeyBuffer, KeysTypedAheadUpToTheBoundAreTakenOnceInOrder) {
    KeyBuffer buffer;
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(buffer.take(), "");
    buffer.add(numbered(0, 100), 1.0);
    buffer.add(numbered(100, typeAheadKeys - 100), 1.001);
    EXPECT_EQ(takeAll(buffer), numbered(0, typeAheadKeys));
    EXPECT_TRUE(buffer.empty());
}

// A paste keeps its first keys up to the bound and loses the rest of its
// burst, though the waits take keys while it still comes in; the key
// typed after it is taken.
TEST(KeyBuffer, ABurstBeyondTheBoundLosesItsRestAndTheKeyTypedAfterIsTaken) {
    KeyBuffer buffer;
    double now = 1.0;
    int sent = 0;
    Keys taken;
    for (int piece = 0; piece < 500; ++piece) {
        buffer.add(numbered(sent, 4096), now += 1.0 / 1024);
        sent += 4096;
        if (Text key = buffer.take(); !key.empty()) taken.push_back(key);  // the waits take keys meanwhile
    }
    buffer.add({"q"}, now + burstGapSeconds);
    const Keys rest = takeAll(buffer);
    taken.insert(taken.end(), rest.begin(), rest.end());
    Keys expected = numbered(0, typeAheadKeys);
    expected.push_back("q");
    EXPECT_EQ(taken, expected);
}

// Keys that keep coming close together are one burst, however long; once
// it has been quiet a moment they are kept again while there is room.
TEST(KeyBuffer, ABurstEndsAtAGapAndTheBoundStillHolds) {
    KeyBuffer buffer;
    buffer.add(numbered(0, typeAheadKeys + 1), 1.0);
    buffer.take();
    buffer.add({"x"}, 1.0 + burstGapSeconds * 0.9);
    buffer.add({"y"}, 1.0 + burstGapSeconds * 1.8);        // still the same burst
    buffer.add({"z", "zz"}, 1.0 + burstGapSeconds * 2.8);  // room for one
    Keys expected = numbered(1, typeAheadKeys - 1);
    expected.push_back("z");
    EXPECT_EQ(takeAll(buffer), expected);
}

}  // namespace
}  // namespace twentyone::platform
