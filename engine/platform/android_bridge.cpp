/*
 * Imitates Java calls on desktop by recording them. An intent made with NewObject is filled
 * through Call and passed to "startActivity" on the activity; Call then hands it to StartActivity,
 * which reads the setters' arguments back, logs them and stores a StartedIntent. The activity and
 * the list of started intents share one static state that lasts until Reset.
 */
#include "engine/platform/android_bridge.h"

#include "engine/core/log.h"

namespace marbo {
namespace {

constexpr const char* kActivityClass = "android.app.Activity";
constexpr const char* kIntentClass = "android.content.Intent";

struct BridgeState {
    std::shared_ptr<AndroidJavaObject> activity;
    std::vector<StartedIntent> started;
};

BridgeState& S() {
    static BridgeState s;
    return s;
}

std::string ArgText(const AndroidArg& arg) {
    if (const auto* text = std::get_if<std::string>(&arg)) return *text;
    const auto& object = std::get<std::shared_ptr<AndroidJavaObject>>(arg);
    // A null object reads as empty text, the same as an object without a value.
    return object ? object->value() : std::string();
}

}  // namespace

AndroidJavaObject::AndroidJavaObject(std::string className, std::string value)
    : m_className(std::move(className)), m_value(std::move(value)) {}

void AndroidJavaObject::Call(const std::string& method, std::vector<AndroidArg> args) {
    // Recorded before any check, so a startActivity call that starts nothing still appears in
    // calls().
    m_calls.push_back({method, args});
    if (m_className != kActivityClass || method != "startActivity" || args.empty()) return;
    // get_if gives null when the first argument is a string, and the pointer it finds may itself
    // be null, so both are tested before the class name is read.
    const auto* intent = std::get_if<std::shared_ptr<AndroidJavaObject>>(&args.front());
    if (intent && *intent && (*intent)->className() == kIntentClass) AndroidBridge::StartActivity(**intent);
}

std::string AndroidJavaObject::LastArgOf(const std::string& method) const {
    // Walks backwards so that the latest setter wins: after setAction with A and then B, the
    // result is B. If that latest call had no arguments the result is empty, not A.
    for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
        if (it->method == method) return it->args.empty() ? std::string() : ArgText(it->args.front());
    return {};
}

std::shared_ptr<AndroidJavaObject> AndroidBridge::NewObject(const std::string& className) {
    return std::make_shared<AndroidJavaObject>(className);
}

std::string AndroidBridge::GetStaticString(const std::string& className, const std::string& field) {
    if (className == kIntentClass) {
        if (field == "ACTION_EDIT") return "android.intent.action.EDIT";
        if (field == "ACTION_VIEW") return "android.intent.action.VIEW";
    }
    Log::Warning("Android bridge: no static field " + className + "." + field);
    return {};
}

std::shared_ptr<AndroidJavaObject> AndroidBridge::CallStaticObject(const std::string& className,
                                                                   const std::string& method,
                                                                   const std::string& arg) {
    // The link is kept exactly as given, so ArgText can return it when the object is passed to
    // setData.
    if (className == "android.net.Uri" && method == "parse")
        return std::make_shared<AndroidJavaObject>(className, arg);
    Log::Warning("Android bridge: no static method " + className + "." + method);
    return nullptr;
}

std::shared_ptr<AndroidJavaObject> AndroidBridge::CurrentActivity() {
    // Made on first use and then shared, so calls from different callers accumulate on one object.
    if (!S().activity) S().activity = std::make_shared<AndroidJavaObject>(kActivityClass);
    return S().activity;
}

const std::vector<StartedIntent>& AndroidBridge::startedIntents() {
    return S().started;
}

void AndroidBridge::Reset() {
    // Callers that still hold the old activity keep a valid object, but CurrentActivity makes a
    // new one.
    S() = BridgeState{};
}

void AndroidBridge::StartActivity(const AndroidJavaObject& intent) {
    StartedIntent started{intent.LastArgOf("setAction"), intent.LastArgOf("setData"),
                          intent.LastArgOf("setPackage")};
    // No activity can start on desktop: the intent is written to the log instead.
    Log::Info("Android bridge: startActivity action=" + started.action + " data=" + started.data +
              " package=" + started.package);
    // Must follow the log line, because the move takes the strings it prints.
    S().started.push_back(std::move(started));
}

}  // namespace marbo
