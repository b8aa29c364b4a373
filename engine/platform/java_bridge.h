#pragma once
// Stand-in for the Android Java bridge on platforms without Java: Java classes are known
// by name ("android.util.DisplayMetrics", "com.wexa.tremora.VibrationManager", ...), and
// every constructor and method call made through JavaClass / JavaObject is recorded with
// its arguments. What a call answers, and what a static field holds, is set by tests or
// by the app (simulated devices); anything not set answers nothing (a default value).
//
//   JavaClass vib("com.wexa.tremora.VibrationManager");
//   vib.callStatic("init", 50, true);                  // recorded
//   float x = JavaClass("com.x.Y").getStatic<float>("xdpi");
//   JavaObject metrics("android.util.DisplayMetrics");
//   JavaBridge::currentActivity().call<JavaObject>("getWindowManager")
//       .call<JavaObject>("getDefaultDisplay").call("getMetrics", metrics);
//   metrics.get<float>("xdpi");                         // Screen::dpiX() by default
//
// The activity, its window manager and display come built in; the display's getMetrics
// fills a DisplayMetrics object from Screen (xdpi, ydpi, density, densityDpi,
// widthPixels, heightPixels). Static state: reset with every Engine.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class JavaObject;
struct JavaObjectState;

// A handle to a stand-in Java object; copies name the same object. Default: null.
class JavaObject {
 public:
  JavaObject() = default;
  // `new className(args...)`, recorded as a call of "<init>".
  template <class... A>
  explicit JavaObject(const std::string& className, const A&... args);

  [[nodiscard]] bool isNull() const { return !_state; }
  [[nodiscard]] const std::string& className() const;
  // 1, 2, ... in order of creation (0 for null).
  [[nodiscard]] int id() const;

  template <class R = void, class... A>
  R call(const std::string& method, const A&... args) const;
  template <class T>
  [[nodiscard]] T get(const std::string& field) const;
  template <class T>
  void set(const std::string& field, const T& value) const;

  [[nodiscard]] bool operator==(const JavaObject& o) const { return _state == o._state; }

  // An object no Java code constructed (what a stand-in method hands back): not recorded.
  [[nodiscard]] static JavaObject make(const std::string& className);

 private:
  friend class JavaBridge;
  std::shared_ptr<JavaObjectState> _state;
};

// A value crossing the bridge: nothing (void / null), a primitive, a string, an object, or
// a long[] / int[] array (the vibration plug-in's timings and amplitudes).
using JavaValue = std::variant<std::monostate, bool, int, long long, float, double, std::string,
                               JavaObject, std::vector<long long>, std::vector<int>>;

// The value as a T: numbers convert between their kinds, a missing or other value gives T{}.
template <class T>
[[nodiscard]] T javaAs(const JavaValue& v);

template <class T>
[[nodiscard]] JavaValue toJava(const T& v) {
  if constexpr (std::is_same_v<T, JavaValue>)
    return v;
  else if constexpr (std::is_convertible_v<T, std::string> && !std::is_arithmetic_v<T>)
    return std::string(v);
  else if constexpr (std::is_same_v<T, long>)
    return static_cast<long long>(v);
  else if constexpr (std::is_same_v<T, std::vector<long>>)  // std::int64_t on LP64
    return std::vector<long long>(v.begin(), v.end());
  else
    return JavaValue(v);
}

struct JavaCall {
  std::string className;
  std::string method;  // "<init>" for a constructor
  std::vector<JavaValue> args;
  bool isStatic = false;
  int objectId = 0;  // the object called (or constructed); 0 for static calls
  // "com.x.Y.init(50, true)", or "com.x.Y#3.getMetrics(android.util.DisplayMetrics#4)".
  [[nodiscard]] std::string describe() const;
};

class JavaBridge {
 public:
  // Works out a call's answer; `self` is null for static calls.
  using Handler = std::function<JavaValue(const JavaCall& call, const JavaObject& self)>;

  // Every call of `method` on `className` (static or not) answers `value` from now on.
  static void setAnswer(const std::string& className, const std::string& method, JavaValue value);
  // ... or whatever `handler` works out (it may change the objects it was given).
  static void setHandler(const std::string& className, const std::string& method, Handler handler);
  static void setStatic(const std::string& className, const std::string& field, JavaValue value);
  [[nodiscard]] static JavaValue getStatic(const std::string& className, const std::string& field);

  // The activity the game runs in (one object of "android.app.Activity").
  [[nodiscard]] static JavaObject currentActivity();

  // Every call so far, in order.
  [[nodiscard]] static const std::vector<JavaCall>& calls();
  static void clearCalls();
  // Raised after each call is recorded (the trace listens here).
  static Event<const JavaCall&> onCall;

  [[nodiscard]] static std::string toString(const JavaValue& v);

  // The recording and answering behind JavaClass and JavaObject.
  static JavaValue invoke(const std::string& className, const std::string& method,
                          std::vector<JavaValue> args, const JavaObject* self);
  static JavaObject construct(const std::string& className, std::vector<JavaValue> args);
  [[nodiscard]] static JavaValue field(const JavaObject& o, const std::string& name);
  static void setField(const JavaObject& o, const std::string& name, JavaValue value);
};

// A Java class by name, for static calls and fields.
class JavaClass {
 public:
  explicit JavaClass(std::string name) : _name(std::move(name)) {}
  [[nodiscard]] const std::string& name() const { return _name; }

  template <class R = void, class... A>
  R callStatic(const std::string& method, const A&... args) const {
    JavaValue v = JavaBridge::invoke(_name, method, {toJava(args)...}, nullptr);
    if constexpr (!std::is_void_v<R>) return javaAs<R>(v);
  }
  template <class T>
  [[nodiscard]] T getStatic(const std::string& field) const {
    return javaAs<T>(JavaBridge::getStatic(_name, field));
  }
  template <class T>
  void setStatic(const std::string& field, const T& value) const {
    JavaBridge::setStatic(_name, field, toJava(value));
  }

 private:
  std::string _name;
};

template <class... A>
JavaObject::JavaObject(const std::string& className, const A&... args)
    : JavaObject(JavaBridge::construct(className, {toJava(args)...})) {}

template <class R, class... A>
R JavaObject::call(const std::string& method, const A&... args) const {
  JavaValue v = JavaBridge::invoke(className(), method, {toJava(args)...}, this);
  if constexpr (!std::is_void_v<R>) return javaAs<R>(v);
}

template <class T>
T JavaObject::get(const std::string& field) const {
  return javaAs<T>(JavaBridge::field(*this, field));
}

template <class T>
void JavaObject::set(const std::string& field, const T& value) const {
  JavaBridge::setField(*this, field, toJava(value));
}

template <class T>
T javaAs(const JavaValue& v) {
  if constexpr (std::is_same_v<T, JavaValue>) {
    return v;
  } else if constexpr (std::is_arithmetic_v<T>) {
    return std::visit(
        [](const auto& x) -> T {
          using X = std::decay_t<decltype(x)>;
          if constexpr (std::is_arithmetic_v<X>)
            return static_cast<T>(x);
          else
            return T{};
        },
        v);
  } else {
    if (const T* p = std::get_if<T>(&v)) return *p;
    return T{};
  }
}

}  // namespace engine
