#pragma once
// Ref<T>: a non-owning handle to a scene object or component that tests false once its target
// has been destroyed. Scene things are never kept across frames as plain pointers.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace brio {

// Shared between a scene thing and every Ref to it; cleared when the thing is destroyed.
struct Anchor {
  bool alive = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) anchor_ = target->anchor();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : anchor_(other.anchor_), target_(other.target_) {}

  explicit operator bool() const { return target_ && anchor_ && anchor_->alive; }
  T* get() const { return *this ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  // Refs compare by target; a destroyed target compares equal to an empty Ref.
  template <class U>
  bool operator==(const Ref<U>& other) const { return get() == other.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<Anchor> anchor_;
  T* target_ = nullptr;
};

}  // namespace brio
