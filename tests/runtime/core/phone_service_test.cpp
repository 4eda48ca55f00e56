// The phone service on its own: whether it may dial comes from the device
// when there is one, and only a number of digits (and a leading +) ever
// reaches the device's dialler, whatever a component passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/phone_service.h"

namespace cradle {
namespace {

using Lines = std::vector<std::string>;

// The device's side of the seam: what it was asked to dial.
class FakeDevice final : public Phone {
public:
    explicit FakeDevice(bool can) : can_(can) {}
    bool can_dial() override { return can_; }
    void dial(std::string_view number) override { dialled.emplace_back(number); }
    Lines dialled;

private:
    bool can_;
};

TEST(PhoneService, OnlyANumberReachesTheDialler) {
    struct Case {
        const char* number;
        bool dialled;
    };
    const Case cases[] = {
        {"999", true},
        {"+447700900123", true},
        {"123456789012345", true},
        {"1234567890123456", false},
        {"", false},
        {"+", false},
        {"99 9", false},
        {"tel:999", false},
        {"999;1", false},
        {"++999", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        TraceRecorder trace;
        FakeDevice device(true);
        PhoneService phone(trace);
        phone.use_device(&device);
        phone.dial(c.number);
        EXPECT_EQ(device.dialled, c.dialled ? Lines{c.number} : Lines{});
        EXPECT_EQ(trace.lines, c.dialled ? Lines{std::string("dial ") + c.number} : Lines{});
    }
}

TEST(PhoneService, TheDeviceDecidesWhetherItMayDialAndWithoutOneTheSettingDoes) {
    struct Case {
        const char* what;
        bool has_device;
        bool device_can;
        bool set_can;
        bool can;
    };
    const Case cases[] = {
        {"a phone", true, true, false, true},
        {"a desktop, told it may", true, false, true, false},
        {"headless, told it may", false, false, true, true},
        {"headless, never told", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TraceRecorder trace;
        FakeDevice device(c.device_can);
        PhoneService phone(trace);
        if (c.has_device) phone.use_device(&device);
        phone.set_can_dial(c.set_can);
        EXPECT_EQ(phone.can_dial(), c.can);
        phone.dial("999");
        Lines expected{c.can ? "can-dial yes" : "can-dial no"};
        if (c.can) expected.emplace_back("dial 999");
        EXPECT_EQ(trace.lines, expected);
        EXPECT_EQ(device.dialled, c.can && c.has_device ? Lines{"999"} : Lines{});
    }
}

} // namespace
} // namespace cradle
