// Point-list arguments read in place: every item of an exact list or tuple
// that casters.hpp would read straight from its buffer (an ndarray of aligned
// native float64 of the value's dimension) is viewed where it lies, strides
// honoured, instead of being copied into a new value; any other item or
// container goes through the casters of the value types into a copy, so the
// inputs accepted, their values and the errors are those of the value types.
// The views hold a reference to their arrays until the end of the call and
// are copied before anything that may run Python code (pending.hpp): a
// conversion, or dropping the last reference to a point. Nothing is written,
// nothing is kept after the call.
//
// The library's point forms take these through their templates over lists of
// views (orvane/detail/views.hpp); the docstrings name the value types.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

#include <orvane/detail/views.hpp>
#include <orvane/types.hpp>

#include "casters.hpp"
#include "pending.hpp"

namespace orvane_python {
namespace in_place {

namespace py = pybind11;
namespace pd = pybind11::detail;
namespace od = orvane::detail;

// Byte stride in items; an axis of at most one entry is never stepped along.
inline Eigen::Index items(Py_intptr_t stride, Eigen::Index extent) {
  return extent > 1 ? static_cast<Eigen::Index>(stride / static_cast<Py_intptr_t>(sizeof(double))) : 0;
}

// The view of a value type, and of a readable ndarray.
template <class T>
struct ViewOf;
template <>
struct ViewOf<Eigen::VectorXd> {
  using type = od::VectorView;
  static void set(type& v, const pd::PyArray_Proxy* a) {
    v.data = reinterpret_cast<const double*>(a->data);
    v.n = a->dimensions[0];
    v.stride = items(a->strides[0], v.n);
  }
  static bool same(const type& v, const type& w) { return v.data == w.data && v.n == w.n && v.stride == w.stride; }
};
template <>
struct ViewOf<Eigen::MatrixXd> {
  using type = od::MatrixView;
  static void set(type& v, const pd::PyArray_Proxy* a) {
    v.data = reinterpret_cast<const double*>(a->data);
    v.n_rows = a->dimensions[0];
    v.n_cols = a->dimensions[1];
    v.row_stride = items(a->strides[0], v.n_rows);
    v.col_stride = items(a->strides[1], v.n_cols);
  }
  static bool same(const type& v, const type& w) {
    return v.data == w.data && v.n_rows == w.n_rows && v.n_cols == w.n_cols && v.row_stride == w.row_stride &&
           v.col_stride == w.col_stride;
  }
};

// The views of one argument, in order: of ndarray buffers, or of copies
// owned here.
template <class T>
class Leaves : public Pending {
 public:
  using View = typename ViewOf<T>::type;

  Leaves() = default;
  // Out of the list before the arrays are released: freeing one may run
  // Python code, and nothing may copy these views then.
  ~Leaves() {
    withdraw();
    for (PyObject* a : held_) Py_DECREF(a);
  }

  // Appends a view of `item`; false where the value type refuses it.
  bool add(PyObject* item, bool convert) {
    if (const pd::PyArray_Proxy* a = casters::readable<T>(item)) {
      enlist();
      Py_INCREF(item);
      held_.push_back(item);
      ViewOf<T>::set(views_.emplace_back(), a);
      return true;
    }
    T value;
    // Holds the item while its conversion may run Python code.
    if (!casters::load_leaf(py::reinterpret_borrow<py::object>(item), convert, value)) return false;
    add_copy(std::move(value));
    return true;
  }

  void add_copy(T&& value) {
    owned_.push_back(std::move(value));
    views_.push_back(od::view(owned_.back()));
    copied_ = views_.size();
  }

  // Appends views of copies of `src` converted as the container V of T;
  // false where V refuses it.
  template <class V>
  bool add_converted(py::handle src, bool convert) {
    return casters::load_converted<V>(src, convert, [&](V& values) {
      for (T& value : values) add_copy(std::move(value));
    });
  }

  std::size_t size() const { return views_.size(); }
  const View* data() const { return views_.data(); }
  void reserve(std::size_t n) {
    views_.reserve(n);
    held_.reserve(n);
  }

  // The views as the call reads them, out of the list; false where one could
  // not be copied.
  bool settle() {
    withdraw();
    return !refused_;
  }

 private:
  // The views from copied_ on are of ndarrays, the last ones held: each
  // copied by load_array as the value types' conversion copies it, where the
  // array still lies as it was viewed. An array with another buffer or
  // layout no longer holds the values viewed: the argument is refused.
  void copy() override {
    for (std::size_t h = held_.size() - (views_.size() - copied_); copied_ < views_.size(); ++copied_, ++h) {
      T& value = owned_.emplace_back();
      if (!as_viewed(held_[h], views_[copied_]) || !casters::load_array(held_[h], value)) refused_ = true;
      views_[copied_] = od::view(value);
    }
  }

  static bool as_viewed(PyObject* item, const View& v) {
    const pd::PyArray_Proxy* a = casters::readable<T>(item);
    if (!a) return false;
    View now;
    ViewOf<T>::set(now, a);
    return ViewOf<T>::same(now, v);
  }

  std::vector<View> views_;
  std::deque<T> owned_;
  std::vector<PyObject*> held_;
  std::size_t copied_ = 0;
  bool refused_ = false;
};

// Before the binding drops a reference it held while it read an object's
// items: where it is the last one, freeing the object runs the finalisers of
// whatever only it kept alive, which may run Python code, so the views are
// copied first.
inline void before_release(const py::object& o) {
  if (Py_REFCNT(o.ptr()) == 1) Pending::copy_all();
}

inline bool exact_sequence(PyObject* o) { return PyList_CheckExact(o) || PyTuple_CheckExact(o); }

// The objects that reading entries ahead of x of an exact list or tuple will
// touch, on their way into the cache a stage a step: the entry (a list or
// tuple of items when `nested`), its item array, its items, their shapes.
// Each stage reads only what the one before brought in, and only objects the
// sequence holds now.
template <bool nested>
void prefetch_ahead(PyObject* seq, Py_ssize_t x) {
#if defined(__GNUC__)
  constexpr Py_ssize_t d = 2;
  const Py_ssize_t X = PySequence_Fast_GET_SIZE(seq);
  PyObject** entries = PySequence_Fast_ITEMS(seq);
  const auto items = [&](Py_ssize_t k, const auto& each) {
    if (k >= X) return;
    if (!nested) return each(entries[k]);
    PyObject* point = entries[k];
    if (!exact_sequence(point)) return;
    PyObject** first = PySequence_Fast_ITEMS(point);
    for (Py_ssize_t z = 0; z < PySequence_Fast_GET_SIZE(point); ++z) each(first[z]);
  };
  const Py_ssize_t stage = nested ? 2 : 0;
  if (nested && x + 4 * d < X) __builtin_prefetch(entries[x + 4 * d]);
  if (nested && x + 3 * d < X && PyList_CheckExact(entries[x + 3 * d]))
    __builtin_prefetch(reinterpret_cast<PyListObject*>(entries[x + 3 * d])->ob_item);
  items(x + (stage + 2) * d, [](PyObject* item) { __builtin_prefetch(item); });
  items(x + (stage + 1) * d, [](PyObject* item) {
    if (Py_TYPE(item) == pd::npy_api::get().PyArray_Type_) __builtin_prefetch(pd::array_proxy(item)->dimensions);
  });
#else
  (void)seq;
  (void)x;
#endif
}

// std::vector<T> (an ion list, or a point list of single values): entry i is
// the view of item i.
template <class T>
class List {
 public:
  using Value = std::vector<T>;
  using View = typename ViewOf<T>::type;

  std::size_t size() const { return leaves_.size(); }
  const View& operator[](std::size_t i) const { return leaves_.data()[i]; }
  bool settle() { return leaves_.settle(); }

  bool load(py::handle src, bool convert) {
    PyObject* seq = src.ptr();
    // Any other container: converted as the value type, into copies.
    if (!exact_sequence(seq)) return leaves_.template add_converted<Value>(src, convert);
    leaves_.reserve(std::min(static_cast<std::size_t>(PySequence_Fast_GET_SIZE(seq)), std::size_t(1) << 16));
    // The size is read again each step: converting an item may run Python code.
    for (Py_ssize_t i = 0; i < PySequence_Fast_GET_SIZE(seq); ++i) {
      prefetch_ahead<false>(seq, i);
      if (!leaves_.add(PySequence_Fast_GET_ITEM(seq, i), convert)) return false;
    }
    return true;
  }

 private:
  Leaves<T> leaves_;
};

// PointList<ElementList<T>>: point x is the list of views of its ions.
template <class T>
class Points {
 public:
  using Value = orvane::PointList<orvane::ElementList<T>>;
  using View = typename ViewOf<T>::type;

  std::size_t size() const { return starts_.empty() ? 0 : starts_.size() - 1; }
  od::ViewList<View> operator[](std::size_t x) const {
    return {leaves_.data() + starts_[x], starts_[x + 1] - starts_[x]};
  }
  bool settle() { return leaves_.settle(); }

  bool load(py::handle src, bool convert) {
    PyObject* seq = src.ptr();
    if (!exact_sequence(seq)) {
      return casters::load_converted<Value>(src, convert, [&](Value& points) {
        for (orvane::ElementList<T>& point : points) {
          starts_.push_back(leaves_.size());
          for (T& value : point) leaves_.add_copy(std::move(value));
        }
        starts_.push_back(leaves_.size());
      });
    }
    // Room for as many items at every point as at the first (up to a bound).
    const std::size_t X = static_cast<std::size_t>(PySequence_Fast_GET_SIZE(seq));
    starts_.reserve(X + 1);
    if (X > 0 && exact_sequence(PySequence_Fast_GET_ITEM(seq, 0))) {
      const std::size_t first = static_cast<std::size_t>(PySequence_Fast_GET_SIZE(PySequence_Fast_GET_ITEM(seq, 0)));
      leaves_.reserve(std::min(X * first, std::size_t(1) << 16));
    }
    for (Py_ssize_t x = 0; x < PySequence_Fast_GET_SIZE(seq); ++x) {
      prefetch_ahead<true>(seq, x);
      // Held while its items are read: converting one may run Python code,
      // which may leave the binding the point's last holder.
      const auto point = py::reinterpret_borrow<py::object>(PySequence_Fast_GET_ITEM(seq, x));
      starts_.push_back(leaves_.size());
      bool loaded = true;
      if (exact_sequence(point.ptr())) {
        for (Py_ssize_t z = 0; z < PySequence_Fast_GET_SIZE(point.ptr()); ++z)
          if (!leaves_.add(PySequence_Fast_GET_ITEM(point.ptr(), z), convert)) {
            loaded = false;
            break;
          }
      } else {
        loaded = leaves_.template add_converted<orvane::ElementList<T>>(point, convert);
      }
      before_release(point);  // released at the end of the step
      if (!loaded) return false;
    }
    starts_.push_back(leaves_.size());
    return true;
  }

 private:
  Leaves<T> leaves_;
  std::vector<std::size_t> starts_;
};

// Caster of a List or Points argument, named as its value type.
template <class A>
class Caster {
 public:
  static constexpr auto name = pd::make_caster<typename A::Value>::name;

  bool load(py::handle src, bool convert) { return value.load(src, convert); }

  // The argument handed to the call. A view that could not be copied
  // refuses it as a failed conversion does: pybind11 then tries the next
  // signature, and with none left raises its TypeError.
  operator A&() {
    if (!value.settle()) throw py::reference_cast_error();
    return value;
  }
  template <typename U>
  using cast_op_type = pd::cast_op_type<U>;

 private:
  A value;
};

// A double argument converted as pybind11 converts a double; a float is read
// directly, anything else may run Python code.
struct Real {
  double value;
};

}  // namespace in_place
}  // namespace orvane_python

namespace PYBIND11_NAMESPACE {
namespace detail {

template <class T>
class type_caster<orvane_python::in_place::List<T>>
    : public orvane_python::in_place::Caster<orvane_python::in_place::List<T>> {};
template <class T>
class type_caster<orvane_python::in_place::Points<T>>
    : public orvane_python::in_place::Caster<orvane_python::in_place::Points<T>> {};

template <>
class type_caster<orvane_python::in_place::Real> {
 public:
  static constexpr auto name = make_caster<double>::name;

  bool load(handle src, bool convert) {
    if (PyFloat_Check(src.ptr())) {
      value.value = PyFloat_AS_DOUBLE(src.ptr());
      return true;
    }
    return orvane_python::casters::load_converted<double>(src, convert,
                                                          [&](double& converted) { value.value = converted; });
  }

  operator orvane_python::in_place::Real&() { return value; }
  template <typename U>
  using cast_op_type = pybind11::detail::cast_op_type<U>;

 private:
  orvane_python::in_place::Real value;
};

}  // namespace detail
}  // namespace PYBIND11_NAMESPACE
