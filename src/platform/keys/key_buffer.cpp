#include "platform/keys/key_buffer.h"

#include <utility>

namespace twentyone::platform {

void KeyBuffer::add(std::vector<Text> keys, double nowSeconds) {
    if (keys.empty()) return;
    if (nowSeconds - lastArrivalSeconds_ >= burstGapSeconds) droppingBurst_ = false;
    lastArrivalSeconds_ = nowSeconds;
    for (Text& key : keys) {
        if (keys_.size() >= typeAheadKeys) droppingBurst_ = true;
        if (!droppingBurst_) keys_.push_back(std::move(key));
    }
}

Text KeyBuffer::take() {
    if (keys_.empty()) return "";
    Text key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

}  // namespace twentyone::platform
