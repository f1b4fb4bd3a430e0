// A frame callback: one method of one object, called with no arguments. Two callbacks are equal
// when they name the same object and the same method, so a freshly built callback removes the
// one that was subscribed earlier.
//
//   UpdateManager::SubscribeToUpdate(MakeCallback<&GameManager::EventUpdate>(this));
#pragma once

namespace UpdateManagerLibrary {

class EventCallback {
public:
    using Thunk = void (*)(void* target);

    EventCallback() = default;
    EventCallback(void* target, Thunk thunk) : target_(target), thunk_(thunk) {}

    void operator()() const { thunk_(target_); }
    bool IsEmpty() const { return target_ == nullptr || thunk_ == nullptr; }
    const void* target() const { return target_; }

    // Each (class, method) pair has its own thunk, so the thunk stands for the method.
    friend bool operator==(const EventCallback&, const EventCallback&) = default;

private:
    void* target_ = nullptr;
    Thunk thunk_ = nullptr;
};

namespace detail {
template <class T>
struct MethodClass;
template <class C>
struct MethodClass<void (C::*)()> {
    using type = C;
};
template <auto Method>
void CallMethod(void* target) {
    using Class = typename MethodClass<decltype(Method)>::type;
    (static_cast<Class*>(target)->*Method)();
}
}  // namespace detail

// The callback for `Method` (a `void ()` member function) of `target`.
template <auto Method>
EventCallback MakeCallback(typename detail::MethodClass<decltype(Method)>::type* target) {
    return EventCallback(target, &detail::CallMethod<Method>);
}

}  // namespace UpdateManagerLibrary
