#pragma once
// Components give objects behaviour. Lifecycle, in the order the engine calls it:
//
//   awake()        once, when the object is first active in a live scene (fields are wired)
//   on_enable()    each time the component becomes active
//   start()        once, before its first update
//   update(dt)     every frame while active
//   late_update()  every frame, after every update, sequence and delayed call of the frame
//   on_disable()   each time it becomes inactive; its sequences and delayed calls stop
//   on_destroy()   once, when its object is removed at the end of a frame or the scene unloads
//
// Operations a button, a delayed call or the console may run are exposed by name.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sequence.h"

namespace engine {

class Engine;
class Object;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The class name as the console's `call` names it.
  virtual std::string_view type_name() const = 0;

  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update(float /*dt*/) {}
  virtual void late_update(float /*dt*/) {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  // A completed tap on this object's enabled tap target.
  virtual void on_tap() {}
  // 2D contact between this object's collider and another's.
  virtual void on_contact_enter(Object& /*other*/) {}
  virtual void on_contact_exit(Object& /*other*/) {}
  // Whether an object holding this component may be put aside by Object::recycle and handed out
  // again by Scene::reuse instead of being destroyed and made anew; such a component starts over
  // in reused(). Components that must hear on_destroy (to drop a reference, say) say no.
  virtual bool reusable() const { return false; }
  virtual void reused() {}

  Object& object() const { return *object_; }
  Engine& engine() const;
  bool active() const;  // its object is active in the hierarchy and the scene is live
  bool started() const { return started_; }  // start() has run: the component is set up

  // Named operations, taking no argument or one integer.
  void expose(std::string name, std::function<void()> op);
  void expose(std::string name, std::function<void(int)> op);
  bool has_operation(std::string_view name) const;
  // Runs an exposed operation; false when there is none of that name (or the argument does not
  // fit it). An operation taking an integer gets 0 when none is given.
  bool call(std::string_view name, std::optional<int> arg = std::nullopt);
  std::vector<std::string> operation_names() const;

  // Timed sequences, owned by this component.
  void start_sequence(Sequence s);
  void stop_sequences();
  std::size_t running_sequences() const;

  // Delayed calls of an exposed operation, in scaled seconds.
  void invoke(std::string_view op, float seconds);
  void invoke(std::string_view name, float seconds, std::function<void()> fn);
  bool is_invoking(std::string_view op) const;
  bool is_invoking() const { return !invokes_.empty(); }
  void cancel_invoke(std::string_view op);
  void cancel_invokes();

  // Wraps `fn` so that it does nothing once this component is gone: for callbacks that may come
  // back after a scene change.
  std::function<void()> guarded(std::function<void()> fn) const;
  std::weak_ptr<void> life() const { return life_; }

 private:
  friend class Object;
  friend class Scene;
  friend class Engine;

  struct Operation {
    std::string name;
    std::function<void()> plain;
    std::function<void(int)> with_int;
  };
  struct Invoke {
    std::string name;
    double due;
    std::uint64_t after_frame;
    std::function<void()> fn;
    bool cancelled = false;
  };

  struct Running {
    Sequence seq;
    bool cancelled = false;
  };
  void run_sequences();
  void run_invokes();
  void halt();  // stops sequences and delayed calls
  void sweep();
  double next_due() const;  // earliest wake of a sequence or delayed call, scaled time

  Object* object_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool enabled_ = false;  // on_enable called and not yet on_disable
  bool destroyed_ = false;
  std::vector<Operation> operations_;
  int running_ = 0;  // depth of sequence or delayed-call code running now
  std::vector<Running> sequences_;
  std::vector<Invoke> invokes_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);

 protected:
  bool is_collider_ = false;  // lets the engine find colliders without a cast per component
};

// Class-wide `ins` reference that never dangles: the component publishes itself where the game
// says, and the reference is cleared when that component goes away.
template <class T>
class Published {
 public:
  static inline T* ins = nullptr;

 protected:
  void publish() { ins = static_cast<T*>(this); }
  void unpublish() {
    if (ins == static_cast<T*>(this)) ins = nullptr;
  }
  ~Published() { unpublish(); }
};

}  // namespace engine
