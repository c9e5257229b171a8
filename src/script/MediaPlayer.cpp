#include "script/MediaPlayer.h"

#include "platform/pascal/Engine.h"

namespace zentra {

namespace {

// Error code of a device that cannot be opened.
constexpr int kNoDevice = 263;
const char16_t* const kNoPlaybackMessage = u"Media playback is not available in this build";

struct SilentPlayer {
    std::u16string fileName;
    int deviceType = 0; // dtAutoSelect
    int error = 0;
    std::u16string errorMessage;

    void fail()
    {
        error = kNoDevice;
        errorMessage = kNoPlaybackMessage;
    }
};

SilentPlayer& player()
{
    static SilentPlayer instance;
    return instance;
}

SilentPlayer& self(void* instance) { return *static_cast<SilentPlayer*>(instance); }

} // namespace

void registerMediaPlayer(pascal::Engine& engine)
{
    using pascal::Value;
    const pascal::ClassInfo* known = engine.findClass(u"TMEDIAPLAYER");
    if (!known) {
        pascal::ClassInfo& cls = engine.addClass(u"TMediaPlayer", u"TObject");
        cls.addProperty(
            u"FileName", u"string",
            [](void* i, const pascal::ClassInfo*, const std::u16string&) { return Value::str(self(i).fileName); },
            [](void* i, const pascal::ClassInfo*, const std::u16string&, const Value& v) {
                self(i).fileName = pascal::toStr(v);
            });
        cls.addProperty(
            u"DeviceType", u"TMPDeviceTypes",
            [](void* i, const pascal::ClassInfo*, const std::u16string&) { return Value::integer(self(i).deviceType); },
            [](void* i, const pascal::ClassInfo*, const std::u16string&, const Value& v) {
                self(i).deviceType = static_cast<int>(pascal::toInt(v));
            });
        cls.addProperty(u"Error", u"Integer", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
            return Value::integer(self(i).error);
        });
        cls.addProperty(u"ErrorMessage", u"string", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
            return Value::str(self(i).errorMessage);
        });
        for (const char16_t* length : {u"Length", u"Position"})
            cls.addProperty(length, u"Integer",
                            [](void*, const pascal::ClassInfo*, const std::u16string&) { return Value::integer(0); });
        for (const char16_t* command : {u"procedure Open", u"procedure Play", u"procedure Stop", u"procedure Pause",
                                        u"procedure Resume", u"procedure Rewind", u"procedure Close"})
            cls.addMethod(command, [](pascal::CallContext& c) {
                self(c.instance).fail();
                return Value();
            });
        known = &cls;
    }
    engine.addObject(u"MediaPlayer", &player(), known);
}

} // namespace zentra
