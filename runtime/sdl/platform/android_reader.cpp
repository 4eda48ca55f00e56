#include "runtime/sdl/platform/android_reader.h"

#include <SDL.h>
#include <jni.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "runtime/sdl/platform/java_text.h"

namespace cradle {

namespace {

constexpr const char* bridge_class_name = "org.cradleguide.cradle.ReaderBridge";

JNIEnv* jni() { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); }

// A pending Java exception makes every later JNI call undefined, so each one
// is logged (ExceptionDescribe prints its stack to logcat) and cleared where
// it happened.
bool threw(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    SDL_Log("cradle: reader: %s failed", what);
    return true;
}

// The class comes from the activity's class loader: FindClass, from a
// thread native code attached, would search the system's classes only.
// A local reference; null, logged, when it cannot be loaded.
jclass load_bridge_class(JNIEnv* env) {
    const auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (threw(env, "finding the activity") || activity == nullptr) return nullptr;
    const jmethodID get_loader = env->GetMethodID(env->GetObjectClass(activity), "getClassLoader",
                                                  "()Ljava/lang/ClassLoader;");
    if (threw(env, "finding getClassLoader")) return nullptr;
    const jobject loader = env->CallObjectMethod(activity, get_loader);
    if (threw(env, "getClassLoader") || loader == nullptr) return nullptr;
    const jmethodID load_class = env->GetMethodID(env->GetObjectClass(loader), "loadClass",
                                                  "(Ljava/lang/String;)Ljava/lang/Class;");
    if (threw(env, "finding loadClass")) return nullptr;
    const jstring name = env->NewStringUTF(bridge_class_name);
    if (threw(env, "naming the bridge class") || name == nullptr) return nullptr;
    const auto bridge = static_cast<jclass>(env->CallObjectMethod(loader, load_class, name));
    if (threw(env, "loading org.cradleguide.cradle.ReaderBridge")) return nullptr;
    return bridge;
}

// What Java's UI thread hands the app's thread. It lives as long as the
// process, never destroyed: Java may call in after the app's main has
// returned, while the statics are being destroyed.
struct Request {
    int tree = 0;
    int node = 0;
    int action = 0;
    std::string text;
};

struct Pending {
    std::mutex lock;
    std::vector<Request> requests; // under lock
    bool open = false;             // under lock: an AndroidReader takes them
    bool tree_wanted = false;      // under lock: a service started listening
    std::atomic<std::uint32_t> wake_type{0};
};

Pending& pending() {
    static Pending* const shared = new Pending;
    return *shared;
}

// The app's thread may be asleep in SDL_WaitEvent; any event wakes it, and
// the window takes the requests on that turn. SDL_PushEvent may be called
// from any thread.
void wake_app() {
    SDL_Event event{};
    event.type = pending().wake_type.load();
    if (event.type != 0) SDL_PushEvent(&event);
}

// ReaderBridge.performAction(tree, node, action, text), on Java's UI thread.
void JNICALL perform_action(JNIEnv* env, jclass, jint tree, jint node, jint action, jstring text) {
    Request request{tree, node, action, utf8_string(env, text)};
    {
        const std::lock_guard<std::mutex> hold(pending().lock);
        if (!pending().open) return;
        pending().requests.push_back(std::move(request));
    }
    wake_app();
}

// ReaderBridge.treeWanted(), on Java's UI thread, when an accessibility
// service starts: the tree kept while none listened is handed over.
void JNICALL tree_wanted(JNIEnv*, jclass) {
    {
        const std::lock_guard<std::mutex> hold(pending().lock);
        if (!pending().open) return;
        pending().tree_wanted = true;
    }
    wake_app();
}

// One of SemanticAction's bits, and one only.
bool single_action(int action) {
    switch (action) {
    case action_activate:
    case action_focus:
    case action_scroll_up:
    case action_scroll_down:
    case action_set_text: return true;
    default: return false;
    }
}

// What ReaderBridge.java reads of a node's states; a heading's level rides
// above them.
constexpr jint state_focused = 1 << 0, state_checkable = 1 << 1, state_checked = 1 << 2,
               state_editable = 1 << 3, state_editing = 1 << 4, level_shift = 8;

jint states_of(const SemanticNode& node) {
    jint states = node.level << level_shift;
    if (node.focused) states |= state_focused;
    if (node.checkable) states |= state_checkable;
    if (node.checked) states |= state_checked;
    if (node.role == SemanticRole::text_field) states |= state_editable;
    if (node.editing) states |= state_editing;
    return states;
}

// The tree is depth first: a node's parent is the last node before it one
// level up.
std::vector<jint> parents_of(const SemanticsTree& tree) {
    std::vector<jint> parents, open;
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        const auto depth = static_cast<std::size_t>(std::max(tree.nodes[i].depth, 0));
        if (open.size() > depth) open.resize(depth);
        parents.push_back(open.empty() ? -1 : open.back());
        open.push_back(static_cast<jint>(i));
    }
    return parents;
}

// Whole pixels covering the rect: left and top rounded down, right and
// bottom up.
void pixel_rect(const Rect& rect, float scale, jint* out) {
    out[0] = static_cast<jint>(std::floor(rect.x * scale));
    out[1] = static_cast<jint>(std::floor(rect.y * scale));
    out[2] = static_cast<jint>(std::ceil(rect.right() * scale));
    out[3] = static_cast<jint>(std::ceil(rect.bottom() * scale));
}

jintArray int_array(JNIEnv* env, const std::vector<jint>& values) {
    const jintArray array = env->NewIntArray(static_cast<jsize>(values.size()));
    if (array != nullptr)
        env->SetIntArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    return array;
}

// A String[] of one text a node; null, with an exception pending, when
// Java is out of memory.
template <typename Text>
jobjectArray string_array(JNIEnv* env, const SemanticsTree& tree, Text text) {
    const jclass string_class = env->FindClass("java/lang/String");
    if (string_class == nullptr) return nullptr;
    const auto count = static_cast<jsize>(tree.nodes.size());
    const jobjectArray array = env->NewObjectArray(count, string_class, nullptr);
    for (jsize i = 0; array != nullptr && i < count; ++i) {
        const jstring one = java_string(env, text(tree.nodes[static_cast<std::size_t>(i)]));
        if (one == nullptr) return nullptr;
        env->SetObjectArrayElement(array, i, one);
        // The frame holds only so many references, and a page has hundreds of nodes.
        env->DeleteLocalRef(one);
    }
    return array;
}

} // namespace

struct AndroidReader::Java {
    jclass bridge = nullptr; // a global reference to ReaderBridge's class
    jmethodID tree_changed = nullptr;
    jmethodID announce = nullptr;
    jmethodID listening = nullptr;

    // Null when a step fails, after logging it. Every local reference made
    // here belongs to the caller's local frame.
    static std::unique_ptr<Java> make(JNIEnv* env);
    // Hands `tree`, numbered `generation`, to ReaderBridge.treeChanged.
    void pass(JNIEnv* env, const SemanticsTree& tree, int generation, float scale) const;
};

std::unique_ptr<AndroidReader::Java> AndroidReader::Java::make(JNIEnv* env) {
    const jclass bridge_class = load_bridge_class(env);
    if (bridge_class == nullptr) return nullptr;
    auto method = [&](const char* name, const char* signature) -> jmethodID {
        const jmethodID id = env->GetStaticMethodID(bridge_class, name, signature);
        return threw(env, name) ? nullptr : id;
    };
    auto java = std::make_unique<Java>();
    java->tree_changed = method("treeChanged", "(I[I[Ljava/lang/String;[Ljava/lang/String;"
                                               "[Ljava/lang/String;[I[I[I)V");
    java->announce = method("announce", "(Ljava/lang/String;)V");
    java->listening = method("listening", "()Z");
    if (java->tree_changed == nullptr || java->announce == nullptr || java->listening == nullptr)
        return nullptr;
    const JNINativeMethod natives[] = {
        {const_cast<char*>("performAction"), const_cast<char*>("(IIILjava/lang/String;)V"),
         reinterpret_cast<void*>(&perform_action)},
        {const_cast<char*>("treeWanted"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&tree_wanted)},
    };
    if (env->RegisterNatives(bridge_class, natives, 2) != JNI_OK) {
        threw(env, "registering performAction and treeWanted");
        return nullptr;
    }
    java->bridge = static_cast<jclass>(env->NewGlobalRef(bridge_class));
    if (java->bridge == nullptr) return nullptr;
    return java;
}

void AndroidReader::Java::pass(JNIEnv* env, const SemanticsTree& tree, int generation,
                               float scale) const {
    std::vector<jint> rects(tree.nodes.size() * 4), states, actions;
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        const SemanticNode& node = tree.nodes[i];
        pixel_rect(node.rect, scale, &rects[i * 4]);
        states.push_back(states_of(node));
        actions.push_back(node.actions);
    }
    const jintArray parents_array = int_array(env, parents_of(tree));
    const jobjectArray roles =
        string_array(env, tree, [](const SemanticNode& node) { return role_name(node.role); });
    const jobjectArray names = string_array(
        env, tree, [](const SemanticNode& node) -> std::string_view { return node.name; });
    const jobjectArray values = string_array(
        env, tree, [](const SemanticNode& node) -> std::string_view { return node.value; });
    const jintArray rects_array = int_array(env, rects);
    const jintArray states_array = int_array(env, states);
    const jintArray actions_array = int_array(env, actions);
    if (threw(env, "making the tree's arrays") || parents_array == nullptr || roles == nullptr ||
        names == nullptr || values == nullptr || rects_array == nullptr ||
        states_array == nullptr || actions_array == nullptr)
        return;
    env->CallStaticVoidMethod(bridge, tree_changed, jint{generation}, parents_array, roles, names,
                              values, rects_array, states_array, actions_array);
    threw(env, "treeChanged");
}

AndroidReader::AndroidReader(std::function<float()> pixel_scale)
    : pixel_scale_(std::move(pixel_scale)) {}

AndroidReader::~AndroidReader() {
    {
        const std::lock_guard<std::mutex> hold(pending().lock);
        pending().open = false;
        pending().requests.clear();
    }
    JNIEnv* env = jni();
    if (java_ && env != nullptr) env->DeleteGlobalRef(java_->bridge);
}

void AndroidReader::connect(ReaderRequests& requests) {
    requests_ = &requests;
    if (java_) return;
    JNIEnv* env = jni();
    if (env == nullptr) {
        SDL_Log("cradle: reader: no JNI environment on this thread; no screen reader this run");
        return;
    }
    // This thread runs the app to its end and never returns to Java, which
    // is what would free local references; the frame frees them instead.
    if (env->PushLocalFrame(16) != 0) {
        threw(env, "making room for references");
        return;
    }
    java_ = Java::make(env);
    env->PopLocalFrame(nullptr);
    if (!java_) {
        SDL_Log("cradle: reader: the reader bridge did not start; no screen reader this run");
        return;
    }
    const Uint32 wake = SDL_RegisterEvents(1);
    pending().wake_type = wake == static_cast<Uint32>(-1) ? Uint32{SDL_USEREVENT} : wake;
    const std::lock_guard<std::mutex> hold(pending().lock);
    pending().open = true;
}

void AndroidReader::tree_changed(const SemanticsTree& tree) {
    last_ = tree;
    ++generation_;
    handed_ = false;
    hand_over();
}

// While no service listens, nothing crosses: a frame's tree is a few
// hundred strings, and a phone without TalkBack would make them for nobody.
void AndroidReader::hand_over() {
    JNIEnv* env = jni();
    if (!java_ || env == nullptr || handed_) return;
    const jboolean listening = env->CallStaticBooleanMethod(java_->bridge, java_->listening);
    if (threw(env, "listening") || listening != JNI_TRUE) return;
    if (env->PushLocalFrame(16) != 0) {
        threw(env, "making room for the tree");
        return;
    }
    const float scale = pixel_scale_ ? pixel_scale_() : 1.0f;
    java_->pass(env, last_, generation_, scale);
    env->PopLocalFrame(nullptr);
    handed_ = true;
}

void AndroidReader::announce(std::string_view text) {
    JNIEnv* env = jni();
    if (!java_ || env == nullptr) return;
    const jstring words = java_string(env, text);
    if (threw(env, "passing what to announce") || words == nullptr) return;
    env->CallStaticVoidMethod(java_->bridge, java_->announce, words);
    threw(env, "announce");
    env->DeleteLocalRef(words);
}

void AndroidReader::take_requests() {
    std::vector<Request> taken;
    bool wanted = false;
    {
        const std::lock_guard<std::mutex> hold(pending().lock);
        taken.swap(pending().requests);
        wanted = std::exchange(pending().tree_wanted, false);
    }
    if (wanted) {
        handed_ = false;
        hand_over();
    }
    if (requests_ == nullptr) return;
    for (const Request& request : taken) {
        if (request.tree != generation_ || !single_action(request.action)) continue;
        requests_->perform(request.node, static_cast<SemanticAction>(request.action), request.text);
    }
}

namespace {

// The activity's Resources.getConfiguration(); null, logged, when a step
// fails. A local reference in the caller's frame.
jobject configuration_of(JNIEnv* env) {
    const auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (threw(env, "finding the activity") || activity == nullptr) return nullptr;
    const jmethodID get_resources = env->GetMethodID(env->GetObjectClass(activity), "getResources",
                                                     "()Landroid/content/res/Resources;");
    if (threw(env, "finding getResources")) return nullptr;
    const jobject resources = env->CallObjectMethod(activity, get_resources);
    if (threw(env, "getResources") || resources == nullptr) return nullptr;
    const jmethodID get_configuration =
        env->GetMethodID(env->GetObjectClass(resources), "getConfiguration",
                         "()Landroid/content/res/Configuration;");
    if (threw(env, "finding getConfiguration")) return nullptr;
    const jobject configuration = env->CallObjectMethod(resources, get_configuration);
    return threw(env, "getConfiguration") ? nullptr : configuration;
}

} // namespace

Reading::SystemLook android_system_look() {
    Reading::SystemLook look;
    JNIEnv* env = jni();
    if (env == nullptr) return look;
    if (env->PushLocalFrame(8) != 0) {
        threw(env, "making room for the configuration");
        return look;
    }
    if (const jobject configuration = configuration_of(env)) {
        const jclass type = env->GetObjectClass(configuration);
        const jfieldID font_scale = env->GetFieldID(type, "fontScale", "F");
        const bool found = !threw(env, "finding fontScale");
        const jfieldID ui_mode = found ? env->GetFieldID(type, "uiMode", "I") : nullptr;
        if (found && !threw(env, "finding uiMode")) {
            // Configuration.UI_MODE_NIGHT_MASK and UI_MODE_NIGHT_YES.
            constexpr jint night_mask = 0x30, night_yes = 0x20;
            const jfloat scale = env->GetFloatField(configuration, font_scale);
            look.text_percent = static_cast<int>(std::lround(scale * 100.0f));
            look.dark = (env->GetIntField(configuration, ui_mode) & night_mask) == night_yes;
        }
    }
    env->PopLocalFrame(nullptr);
    return look;
}

} // namespace cradle
