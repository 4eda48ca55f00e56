#include "runtime/sdl/platform/android_ad_sdk.h"

#include <SDL.h>
#include <jni.h>

#include <string>

namespace cradle {

namespace {

constexpr const char* bridge_class_name = "org.cradleguide.cradle.AdBridge";

JNIEnv* jni() { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); }

// A pending Java exception makes every later JNI call undefined, so each one
// is logged (ExceptionDescribe prints its stack to logcat) and cleared where
// it happened.
bool threw(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    SDL_Log("cradle: ads: %s failed", what);
    return true;
}

// JNI takes modified UTF-8, which differs from UTF-8 only for NUL and for
// characters outside the BMP; unit ids and banner names are ASCII. Null, with
// an exception pending, when Java is out of memory.
jstring java_string(JNIEnv* env, std::string_view text) {
    return env->NewStringUTF(std::string(text).c_str());
}

} // namespace

struct AndroidAdSdk::Bridge {
    jobject object = nullptr; // a global reference to the AdBridge
    jmethodID show_banner = nullptr;
    jmethodID request_interstitial = nullptr;
    jmethodID is_interstitial_ready = nullptr;
    jmethodID show_interstitial = nullptr;

    // Null when a step fails, after logging it. Every local reference made
    // here belongs to the caller's local frame.
    static std::unique_ptr<Bridge> make(JNIEnv* env, std::string_view banner_unit,
                                        std::string_view interstitial_unit);
};

std::unique_ptr<AndroidAdSdk::Bridge>
AndroidAdSdk::Bridge::make(JNIEnv* env, std::string_view banner_unit,
                           std::string_view interstitial_unit) {
    const auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (threw(env, "finding the activity") || activity == nullptr) return nullptr;

    // The class comes from the activity's class loader: FindClass, from a
    // thread native code attached, would search the system's classes only.
    const jclass activity_class = env->GetObjectClass(activity);
    const jmethodID get_loader =
        env->GetMethodID(activity_class, "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (threw(env, "finding getClassLoader")) return nullptr;
    const jobject loader = env->CallObjectMethod(activity, get_loader);
    if (threw(env, "getClassLoader") || loader == nullptr) return nullptr;
    const jmethodID load_class = env->GetMethodID(env->GetObjectClass(loader), "loadClass",
                                                  "(Ljava/lang/String;)Ljava/lang/Class;");
    if (threw(env, "finding loadClass")) return nullptr;
    const jstring class_name = env->NewStringUTF(bridge_class_name);
    if (threw(env, "naming the bridge class") || class_name == nullptr) return nullptr;
    const auto bridge_class =
        static_cast<jclass>(env->CallObjectMethod(loader, load_class, class_name));
    if (threw(env, "loading org.cradleguide.cradle.AdBridge") || bridge_class == nullptr)
        return nullptr;

    auto method = [&](const char* name, const char* signature) -> jmethodID {
        const jmethodID id = env->GetMethodID(bridge_class, name, signature);
        return threw(env, name) ? nullptr : id;
    };
    const jmethodID construct =
        method("<init>", "(Landroid/app/Activity;Ljava/lang/String;Ljava/lang/String;)V");
    auto bridge = std::make_unique<Bridge>();
    bridge->show_banner = method("showBanner", "(IIILjava/lang/String;)V");
    bridge->request_interstitial = method("requestInterstitial", "()V");
    bridge->is_interstitial_ready = method("isInterstitialReady", "()Z");
    bridge->show_interstitial = method("showInterstitial", "()V");
    if (construct == nullptr || bridge->show_banner == nullptr ||
        bridge->request_interstitial == nullptr || bridge->is_interstitial_ready == nullptr ||
        bridge->show_interstitial == nullptr)
        return nullptr;

    const jstring banner = java_string(env, banner_unit);
    if (threw(env, "passing the banner unit") || banner == nullptr) return nullptr;
    const jstring interstitial = java_string(env, interstitial_unit);
    if (threw(env, "passing the interstitial unit") || interstitial == nullptr) return nullptr;
    const jobject object = env->NewObject(bridge_class, construct, activity, banner, interstitial);
    if (threw(env, "starting the AdBridge") || object == nullptr) return nullptr;
    bridge->object = env->NewGlobalRef(object);
    if (bridge->object == nullptr) return nullptr;
    return bridge;
}

AndroidAdSdk::AndroidAdSdk() = default;

AndroidAdSdk::~AndroidAdSdk() {
    JNIEnv* env = jni();
    if (bridge_ && env != nullptr) env->DeleteGlobalRef(bridge_->object);
}

void AndroidAdSdk::initialize(std::string_view banner_unit, std::string_view interstitial_unit) {
    if (bridge_) return;
    JNIEnv* env = jni();
    if (env == nullptr) {
        SDL_Log("cradle: ads: no JNI environment on this thread; no ads this run");
        return;
    }
    // This thread runs the app to its end and never returns to Java, which
    // is what would free local references; the frame frees them instead.
    if (env->PushLocalFrame(32) != 0) {
        threw(env, "making room for references");
        return;
    }
    bridge_ = Bridge::make(env, banner_unit, interstitial_unit);
    env->PopLocalFrame(nullptr);
    if (!bridge_) SDL_Log("cradle: ads: the ad bridge did not start; no ads this run");
}

void AndroidAdSdk::show_banner(const BannerRequest& request) {
    JNIEnv* env = jni();
    if (!bridge_ || env == nullptr) return;
    // AdBridge places every banner at the bottom centre: a new anchor must be
    // passed on and placed there too.
    switch (request.anchor) {
    case AdAnchor::bottom_center: break;
    }
    const jstring name = java_string(env, request.name);
    if (threw(env, "naming the banner") || name == nullptr) return;
    // Sizes and the margin are in the SDK's density-independent pixels.
    env->CallVoidMethod(bridge_->object, bridge_->show_banner, jint{request.width},
                        jint{request.height}, jint{request.margin}, name);
    threw(env, "showBanner");
    env->DeleteLocalRef(name);
}

void AndroidAdSdk::request_interstitial() {
    JNIEnv* env = jni();
    if (!bridge_ || env == nullptr) return;
    env->CallVoidMethod(bridge_->object, bridge_->request_interstitial);
    threw(env, "requestInterstitial");
}

bool AndroidAdSdk::is_interstitial_ready() {
    JNIEnv* env = jni();
    if (!bridge_ || env == nullptr) return false;
    const jboolean ready = env->CallBooleanMethod(bridge_->object, bridge_->is_interstitial_ready);
    if (threw(env, "isInterstitialReady")) return false;
    return ready == JNI_TRUE;
}

void AndroidAdSdk::show_interstitial() {
    JNIEnv* env = jni();
    if (!bridge_ || env == nullptr) return;
    env->CallVoidMethod(bridge_->object, bridge_->show_interstitial);
    threw(env, "showInterstitial");
}

} // namespace cradle
