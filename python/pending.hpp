// Arguments read in place (in_place.hpp) hold views of ndarray buffers from
// their conversion until the end of the call. Their values must be those the
// arrays held when they were converted, as if they had been copied then:
// before anything that may run Python code, every view of every call in
// progress is copied. Python code may run in a conversion (anything but
// reading an ndarray or an exact list or tuple, a float or an int) and where
// the binding drops the last reference to an object (its finalisers, and
// those of whatever only it kept alive). The call's own code runs none: once
// the arguments are handed to it, its views leave the list. Between calls the
// list is empty.
#pragma once

namespace orvane_python {

class Pending {
 public:
  Pending(const Pending&) = delete;
  Pending& operator=(const Pending&) = delete;

  // Before anything that may run Python code.
  static void copy_all() {
    for (Pending* p = first_; p; p = p->next_) p->copy();
  }

 protected:
  Pending() = default;
  ~Pending() { withdraw(); }

  // Called when the first view is taken.
  void enlist() {
    if (listed_) return;
    listed_ = true;
    next_ = first_;
    if (first_) first_->prev_ = this;
    first_ = this;
  }

  // Out of the list: no later copy_all reaches these views.
  void withdraw() {
    if (!listed_) return;
    listed_ = false;
    (prev_ ? prev_->next_ : first_) = next_;
    if (next_) next_->prev_ = prev_;
    prev_ = next_ = nullptr;
  }

  // Replaces the views taken so far by copies.
  virtual void copy() = 0;

 private:
  static inline Pending* first_ = nullptr;
  Pending* prev_ = nullptr;
  Pending* next_ = nullptr;
  bool listed_ = false;
};

}  // namespace orvane_python
