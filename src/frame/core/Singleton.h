#pragma once

#include <memory>

namespace Frame {

// A lazily made process-wide object: Instance() makes a T on first use and returns the same one
// afterwards. Release() drops it (the application's shut-down and tests, so that each run
// starts from scratch). Main thread only.
template <typename T>
class Singleton {
public:
    static T& Instance() {
        if (!Slot()) Slot().reset(new T());
        return *Slot();
    }
    static T& GetInstance() { return Instance(); }
    static bool Exists() { return Slot() != nullptr; }
    static void Release() { Slot().reset(); }

    virtual ~Singleton() = default;
    virtual void InitDataM() {}
    virtual void DestroyM() {}

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

}  // namespace Frame
