#pragma once
// Event<Args...>: an ordered multicast list of handlers. A handler is identified by its object and
// member function; unsubscribe removes the matching occurrence added last. A raise calls the
// handlers present when it started, in subscription order, even if one of them unsubscribes
// itself or another; changes made during a raise take effect from the next raise.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/ref.h"

namespace brio {

class SceneObject;
class Component;

// The dynamically typed payload of a raise: nothing, a text, an integer, or a reference to a
// scene object or component.
class Sender {
 public:
  Sender() = default;
  Sender(const char* text) {
    if (text) value_ = std::string(text);
  }
  Sender(std::string text) : value_(std::move(text)) {}
  Sender(std::string_view text) : value_(std::string(text)) {}
  Sender(int32_t number) : value_(number) {}
  Sender(Ref<SceneObject> object) : value_(object) {}
  Sender(Ref<Component> component) : value_(component) {}

  bool isNothing() const { return std::holds_alternative<std::monostate>(value_); }
  bool isText() const { return std::holds_alternative<std::string>(value_); }
  bool isInt() const { return std::holds_alternative<int32_t>(value_); }
  const std::string* text() const { return std::get_if<std::string>(&value_); }
  const int32_t* integer() const { return std::get_if<int32_t>(&value_); }
  Ref<SceneObject> object() const;
  Ref<Component> component() const;

  // Text: itself; integer: decimal; object or component: its object's name; nothing: "".
  std::string toText() const;

 private:
  std::variant<std::monostate, std::string, int32_t, Ref<SceneObject>, Ref<Component>> value_;
};

// The always-empty argument record that travels beside the sender.
struct EventArgs {};

namespace detail {
struct HandlerKey {
  virtual ~HandlerKey() = default;
  virtual bool equals(const HandlerKey& other) const = 0;
};

template <class T, class Fn>
struct MemberKey final : HandlerKey {
  MemberKey(T* o, Fn f) : object(o), fn(f) {}
  T* object;
  Fn fn;
  bool equals(const HandlerKey& other) const override {
    auto* o = dynamic_cast<const MemberKey*>(&other);
    return o && o->object == object && o->fn == fn;
  }
};

// Lets tools watch every raise of a named event (the headless run's report).
using RaiseObserver = std::function<void(std::string_view eventName, const Sender* sender)>;
void setRaiseObserver(RaiseObserver observer);
void notifyRaise(std::string_view eventName, const Sender* sender);
}  // namespace detail

template <class... Args>
class Event {
 public:
  explicit Event(std::string_view name = {}) : name_(name) {}

  // The handler may be declared in a base class of the object; identity uses that class, so a
  // subscribe and an unsubscribe through different pointer types still match.
  template <class T, class C>
    requires std::is_base_of_v<C, T>
  void subscribe(T* object, void (C::*fn)(Args...)) {
    C* self = object;
    Handler h;
    h.key = std::make_shared<detail::MemberKey<C, decltype(fn)>>(self, fn);
    h.call = [self, fn](Args... args) { (self->*fn)(args...); };
    writable().push_back(std::move(h));
  }

  template <class T, class C>
    requires std::is_base_of_v<C, T>
  void unsubscribe(T* object, void (C::*fn)(Args...)) {
    detail::MemberKey<C, decltype(fn)> key(object, fn);
    const auto& list = *handlers_;
    for (size_t i = list.size(); i-- > 0;) {
      if (list[i].key->equals(key)) {
        auto& mine = writable();
        mine.erase(mine.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  void raise(Args... args) {
    if (!name_.empty()) notifyRaise(args...);
    if (handlers_->empty()) return;
    auto snapshot = handlers_;
    for (const Handler& h : *snapshot) h.call(args...);
  }

  bool hasSubscribers() const { return !handlers_->empty(); }
  size_t subscriberCount() const { return handlers_->size(); }
  const std::string& name() const { return name_; }

 private:
  struct Handler {
    std::shared_ptr<detail::HandlerKey> key;
    std::function<void(Args...)> call;
  };

  // Copy on write: a raise in progress keeps the list it started with.
  std::vector<Handler>& writable() {
    if (handlers_.use_count() > 1) handlers_ = std::make_shared<std::vector<Handler>>(*handlers_);
    return *handlers_;
  }

  template <class... A>
  void notifyRaise(const A&... args) {
    const Sender* sender = nullptr;
    ((sender = sender ? sender : senderOf(args)), ...);
    detail::notifyRaise(name_, sender);
  }
  static const Sender* senderOf(const Sender& s) { return &s; }
  template <class A>
  static const Sender* senderOf(const A&) { return nullptr; }

  std::string name_;
  // Shared so that a raise can hold the list it started with while handlers change it.
  std::shared_ptr<std::vector<Handler>> handlers_ = std::make_shared<std::vector<Handler>>();
};

}  // namespace brio
