#pragma once
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace marbo {

class AndroidJavaObject;

/// An argument of a bridged call: a string or another platform object.
using AndroidArg = std::variant<std::string, std::shared_ptr<AndroidJavaObject>>;

/// One method call made on a platform object, in the order made.
struct AndroidCall {
    std::string method;
    std::vector<AndroidArg> args;
};

/// A platform object made through the bridge. On this desktop build nothing runs on a Java side: the
/// object remembers its class name, an optional string value (a parsed link keeps its text) and every
/// call made on it, so an intent can be read back field by field.
class AndroidJavaObject {
  public:
    explicit AndroidJavaObject(std::string className, std::string value = {});
    const std::string& className() const { return m_className; }
    /// The text the object stands for ("android.net.Uri" objects: the link), else empty.
    const std::string& value() const { return m_value; }
    /// Calls `method` with `args`. On the current activity, "startActivity" with an intent starts it.
    void Call(const std::string& method, std::vector<AndroidArg> args = {});
    const std::vector<AndroidCall>& calls() const { return m_calls; }
    /// The first string (or the value of the first object) passed to the last call of `method`; empty
    /// when it was never called.
    std::string LastArgOf(const std::string& method) const;

  private:
    std::string m_className;
    std::string m_value;
    std::vector<AndroidCall> m_calls;
};

/// An intent the bridge was asked to start, as its setters left it.
struct StartedIntent {
    std::string action;
    std::string data;
    std::string package;
};

/// The stand-in for the Android bridge: makes platform objects by class name, reads static fields of
/// the few classes the game uses, calls static methods and starts activities. Deterministic: every
/// started intent is recorded (tests read them back) and logged on desktop.
class AndroidBridge {
  public:
    /// A new object of `className` made with its no-argument constructor.
    static std::shared_ptr<AndroidJavaObject> NewObject(const std::string& className);
    /// A static string field; known: "android.content.Intent" "ACTION_EDIT", "ACTION_VIEW". Empty otherwise.
    static std::string GetStaticString(const std::string& className, const std::string& field);
    /// A static method returning an object; known: "android.net.Uri" "parse". nullptr otherwise.
    static std::shared_ptr<AndroidJavaObject> CallStaticObject(const std::string& className,
                                                               const std::string& method,
                                                               const std::string& arg);
    /// The engine's current activity ("com.unity3d.player.UnityPlayer" field "currentActivity").
    static std::shared_ptr<AndroidJavaObject> CurrentActivity();
    /// Every intent started so far, in order.
    static const std::vector<StartedIntent>& startedIntents();
    /// Forgets the activity and the started intents (tests).
    static void Reset();

  private:
    friend class AndroidJavaObject;
    static void StartActivity(const AndroidJavaObject& intent);
};

}  // namespace marbo
