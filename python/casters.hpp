// Conversions of the Eigen values (vectors, matrices, Bivariate tables) and
// of the std::vector containers of them (nested per ion, per point and per
// term pair).
//
// Arguments: a float64 ndarray of native byte order and the value's dimension,
// alone or an item of an exact list or tuple, is read straight from its buffer
// (any strides), one copy into the column-major value. Every other value is
// handed to pybind11's Eigen caster and every other container to pybind11's
// list caster, so the inputs accepted and their values are pybind11's.
// Results: a new ndarray per value (a copy of a small value, the buffer of a
// large one), with the dtype, shape, strides and flags of pybind11's arrays (a
// matrix is F-ordered); const results keep pybind11's own read-only arrays.
// Conversions that may run Python code first copy the views of the arguments
// read in place (pending.hpp).
//
// Every translation unit binding these types must see the specializations
// before its first use: registration.hpp includes this header first.
#pragma once

#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include <Eigen/Dense>
#include <pybind11/eigen.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <orvane/types.hpp>

#include "pending.hpp"

namespace orvane_python {
namespace casters {

namespace py = pybind11;
namespace pd = pybind11::detail;

// Eigen values read and written directly: dynamic column vectors (1-D arrays)
// and column-major matrices of dynamic columns, not row vectors (2-D arrays).
template <class T>
struct Leaf : std::false_type {};
template <int Rows, int Cols>
struct Leaf<Eigen::Matrix<double, Rows, Cols>>
    : std::integral_constant<bool, (Cols == 1 && Rows == Eigen::Dynamic) ||
                                       (Cols == Eigen::Dynamic && Rows != 1)> {
  static constexpr int ndim = Cols == 1 ? 1 : 2;
  static constexpr Eigen::Index rows = Rows;
};

inline bool native_order(char byteorder) {
  return byteorder == '=' || byteorder == (PY_LITTLE_ENDIAN ? '<' : '>');
}

// `src` when it is an ndarray (not a subclass) of aligned native float64 with
// the dimension and fixed row count of T, read straight from its buffer;
// null leaves the decision to pybind11's caster. Aligned, its strides are
// whole numbers of items along every axis of more than one entry.
template <class T>
const pd::PyArray_Proxy* readable(PyObject* src) {
  const pd::npy_api& api = pd::npy_api::get();
  if (Py_TYPE(src) != api.PyArray_Type_) return nullptr;
  const pd::PyArray_Proxy* a = pd::array_proxy(src);
  const pd::PyArrayDescr_Proxy* d = pd::array_descriptor_proxy(a->descr);
  if (d->type_num != pd::npy_api::NPY_DOUBLE_ || !native_order(d->byteorder) ||
      !(a->flags & pd::npy_api::NPY_ARRAY_ALIGNED_) || a->nd != Leaf<T>::ndim)
    return nullptr;
  if (Leaf<T>::rows != Eigen::Dynamic && a->dimensions[0] != Leaf<T>::rows) return nullptr;
  return a;
}

// Copies `src` into `value` when it is readable; false leaves the decision to
// pybind11's caster.
template <class T>
bool load_array(PyObject* src, T& value) {
  const pd::PyArray_Proxy* a = readable<T>(src);
  if (!a) return false;
  const Eigen::Index rows = a->dimensions[0];
  const Eigen::Index cols = Leaf<T>::ndim == 2 ? a->dimensions[1] : 1;
  value.resize(rows, cols);
  const char* data = a->data;
  const std::ptrdiff_t row_stride = a->strides[0];
  const std::ptrdiff_t col_stride = Leaf<T>::ndim == 2 ? a->strides[1] : 0;
  double* out = value.data();
  constexpr std::ptrdiff_t item = sizeof(double);
  if (row_stride == item && (cols == 1 || col_stride == rows * item)) {
    if (rows * cols > 0) std::memcpy(out, data, static_cast<std::size_t>(rows * cols) * sizeof(double));
    return true;
  }
  for (Eigen::Index j = 0; j < cols; ++j)
    for (Eigen::Index i = 0; i < rows; ++i)
      std::memcpy(out++, data + i * row_stride + j * col_stride, sizeof(double));
  return true;
}

// Values of at least this many bytes are handed over to their array instead of
// copied: a large matrix costs one capsule rather than a copy into new memory.
constexpr std::size_t handover_bytes = 4096;

template <class T>
void delete_value(PyObject* capsule) {
  delete static_cast<T*>(PyCapsule_GetPointer(capsule, nullptr));
}

// Shape and byte strides of a column-major value: (n,) or (rows, cols).
struct Layout {
  Layout(Eigen::Index rows, Eigen::Index cols)
      : shape{rows, cols}, strides{sizeof(double), static_cast<Py_intptr_t>(sizeof(double)) * rows} {}
  Py_intptr_t shape[2];
  Py_intptr_t strides[2];
};

// A writeable float64 ndarray of nd dimensions laid out as given on `data`
// that keeps `base` alive; takes the reference to base, also when it fails.
inline PyObject* array_on(double* data, int nd, const Layout& layout, PyObject* base) {
  const pd::npy_api& api = pd::npy_api::get();
  PyObject* descr = api.PyArray_DescrFromType_(pd::npy_api::NPY_DOUBLE_);
  if (!descr) {
    Py_DECREF(base);
    throw py::error_already_set();
  }
  PyObject* array = api.PyArray_NewFromDescr_(api.PyArray_Type_, descr, nd, layout.shape, layout.strides,
                                              data, pd::npy_api::NPY_ARRAY_WRITEABLE_, nullptr);
  if (!array) {
    Py_DECREF(base);
    throw py::error_already_set();
  }
  // Steals the reference to base, also on failure.
  if (api.PyArray_SetBaseObject_(array, base) < 0) {
    Py_DECREF(array);
    throw py::error_already_set();
  }
  return array;
}

// A new writeable float64 ndarray of nd dimensions laid out as given, whose
// memory numpy owns.
inline PyObject* new_owned(int nd, const Layout& layout) {
  const pd::npy_api& api = pd::npy_api::get();
  PyObject* descr = api.PyArray_DescrFromType_(pd::npy_api::NPY_DOUBLE_);
  if (!descr) throw py::error_already_set();
  PyObject* array = api.PyArray_NewFromDescr_(api.PyArray_Type_, descr, nd, layout.shape, layout.strides,
                                              nullptr, 0, nullptr);
  if (!array) throw py::error_already_set();
  return array;
}

// A new writeable float64 ndarray of `value`: shape (n,) for a vector,
// (rows, cols) with column-major strides for a matrix. A small value is
// copied and released at once (its memory serves the next one); a large one
// moves into a capsule that is the array's base and frees it with the array.
template <class T>
PyObject* new_array(T&& value) {
  constexpr int nd = Leaf<T>::ndim;
  const Layout layout(value.rows(), value.cols());
  const std::size_t bytes = static_cast<std::size_t>(value.size()) * sizeof(double);
  if (bytes >= handover_bytes) {
    T* owner = new T(std::move(value));
    PyObject* base = PyCapsule_New(owner, nullptr, &delete_value<T>);
    if (!base) {
      delete owner;
      throw py::error_already_set();
    }
    return array_on(owner->data(), nd, layout, base);
  }
  PyObject* array = new_owned(nd, layout);
  if (bytes > 0) std::memcpy(pd::array_proxy(array)->data, value.data(), bytes);
  value = T();
  return array;
}

// T with unaligned storage: a distinct type of the same layout, whose pybind11
// caster converts the inputs that are not read directly.
template <class T>
using Alike = Eigen::Matrix<double, T::RowsAtCompileTime, T::ColsAtCompileTime,
                            Eigen::ColMajor | Eigen::DontAlign, T::MaxRowsAtCompileTime,
                            T::MaxColsAtCompileTime>;

// Converts `src` as pybind11's caster of V does, once the arguments read in
// place are copied (the conversion may run Python code), and hands the value
// to take(V&); false where V refuses it.
template <class V, class Take>
bool load_converted(py::handle src, bool convert, Take&& take) {
  Pending::copy_all();
  pd::make_caster<V> caster;
  if (!caster.load(src, convert)) return false;
  take(pd::cast_op<V&>(caster));
  return true;
}

// Reads `src` into the Leaf `value`: an ndarray as load_array reads it, any
// other input as pybind11's Eigen caster converts it.
template <class T>
bool load_leaf(py::handle src, bool convert, T& value) {
  if (load_array(src.ptr(), value)) return true;
  return load_converted<Alike<T>>(src, convert, [&](Alike<T>& converted) { value = converted; });
}

// Caster of one Leaf: inputs by load_leaf, a new value as new_array returns
// it; every other result (const, lvalue, pointer) exactly as pybind11's Eigen
// caster returns it, so a const value is a read-only array.
template <class T>
class LeafCaster {
  using Props = pd::EigenProps<T>;

 public:
  static constexpr auto name = Props::descriptor;

  bool load(py::handle src, bool convert) { return load_leaf(src, convert, value); }

  static py::handle cast(T&& src, py::return_value_policy, py::handle) { return new_array(std::move(src)); }
  static py::handle cast(const T&& src, py::return_value_policy, py::handle parent) {
    return cast_impl(&src, py::return_value_policy::move, parent);
  }
  static py::handle cast(T& src, py::return_value_policy policy, py::handle parent) {
    return cast_impl(&src, by_copy(policy), parent);
  }
  static py::handle cast(const T& src, py::return_value_policy policy, py::handle parent) {
    return cast_impl(&src, by_copy(policy), parent);
  }
  static py::handle cast(T* src, py::return_value_policy policy, py::handle parent) {
    return cast_impl(src, policy, parent);
  }
  static py::handle cast(const T* src, py::return_value_policy policy, py::handle parent) {
    return cast_impl(src, policy, parent);
  }

  operator T*() { return &value; }
  operator T&() { return value; }
  operator T&&() && { return std::move(value); }
  template <typename U>
  using cast_op_type = pd::movable_cast_op_type<U>;

 private:
  // An lvalue returned with the default policy is copied.
  static py::return_value_policy by_copy(py::return_value_policy policy) {
    using P = py::return_value_policy;
    return policy == P::automatic || policy == P::automatic_reference ? P::copy : policy;
  }

  template <class CT>
  static py::handle cast_impl(CT* src, py::return_value_policy policy, py::handle parent) {
    using P = py::return_value_policy;
    switch (policy) {
      case P::take_ownership:
      case P::automatic:
        return pd::eigen_encapsulate<Props>(src);
      case P::move:
        return pd::eigen_encapsulate<Props>(new CT(std::move(*src)));
      case P::copy:
        return pd::eigen_array_cast<Props>(*src);
      case P::reference:
      case P::automatic_reference:
        return pd::eigen_ref_array<Props>(*src);
      case P::reference_internal:
        return pd::eigen_ref_array<Props>(*src, parent);
      default:
        throw py::cast_error("unhandled return_value_policy: should not happen!");
    }
  }

  T value;
};

// Caster of std::vector<Value> with Value a Leaf or such a vector again;
// pybind11's list caster supplies the name, the other containers and the
// const and lvalue results.
template <class Vector>
class VectorCaster : public pd::list_caster<Vector, typename Vector::value_type> {
  using Base = pd::list_caster<Vector, typename Vector::value_type>;
  using Value = typename Vector::value_type;

 public:
  bool load(py::handle src, bool convert) {
    PyObject* seq = src.ptr();
    if (!PyList_CheckExact(seq) && !PyTuple_CheckExact(seq)) {
      Pending::copy_all();
      return Base::load(src, convert);
    }
    this->value.clear();
    this->value.reserve(static_cast<std::size_t>(PySequence_Fast_GET_SIZE(seq)));
    // The size is read again each step: converting an item may run Python code.
    for (Py_ssize_t i = 0; i < PySequence_Fast_GET_SIZE(seq); ++i) {
      const auto item = py::reinterpret_borrow<py::object>(PySequence_Fast_GET_ITEM(seq, i));
      this->value.emplace_back();
      if (!load_item(item, convert, this->value.back())) return false;
    }
    return true;
  }

  using Base::cast;
  static py::handle cast(Vector&& src, py::return_value_policy policy, py::handle parent) {
    py::list list(src.size());
    for (std::size_t i = 0; i < src.size(); ++i)
      PyList_SET_ITEM(list.ptr(), static_cast<Py_ssize_t>(i), cast_item(std::move(src[i]), policy, parent));
    return list.release();
  }

 private:
  static bool load_item(py::handle item, bool convert, Value& out) {
    if constexpr (Leaf<Value>::value) return load_leaf(item, convert, out);
    pd::make_caster<Value> caster;
    if (!caster.load(item, convert)) return false;
    out = pd::cast_op<Value&&>(std::move(caster));
    return true;
  }

  static PyObject* cast_item(Value&& value, py::return_value_policy policy, py::handle parent) {
    if constexpr (Leaf<Value>::value) {
      return new_array(std::move(value));
    } else {
      PyObject* item = pd::make_caster<Value>::cast(std::move(value), policy, parent).ptr();
      if (!item) throw py::error_already_set();
      return item;
    }
  }
};

}  // namespace casters
}  // namespace orvane_python

// One line per container type, inner types first (an outer caster's name
// instantiates the inner one).
#define ORVANE_PYTHON_VECTOR_CASTER(...) \
  template <>                            \
  class type_caster<__VA_ARGS__> : public orvane_python::casters::VectorCaster<__VA_ARGS__> {};

namespace PYBIND11_NAMESPACE {
namespace detail {

template <>
class type_caster<Eigen::VectorXd> : public orvane_python::casters::LeafCaster<Eigen::VectorXd> {};
template <>
class type_caster<Eigen::MatrixXd> : public orvane_python::casters::LeafCaster<Eigen::MatrixXd> {};
template <>
class type_caster<orvane::Bivariate> : public orvane_python::casters::LeafCaster<orvane::Bivariate> {};

ORVANE_PYTHON_VECTOR_CASTER(std::vector<Eigen::VectorXd>)
ORVANE_PYTHON_VECTOR_CASTER(std::vector<Eigen::MatrixXd>)
ORVANE_PYTHON_VECTOR_CASTER(std::vector<orvane::Bivariate>)
ORVANE_PYTHON_VECTOR_CASTER(std::vector<std::vector<Eigen::VectorXd>>)
ORVANE_PYTHON_VECTOR_CASTER(std::vector<std::vector<Eigen::MatrixXd>>)
ORVANE_PYTHON_VECTOR_CASTER(std::vector<std::vector<orvane::Bivariate>>)
ORVANE_PYTHON_VECTOR_CASTER(std::vector<std::vector<std::vector<orvane::Bivariate>>>)

}  // namespace detail
}  // namespace PYBIND11_NAMESPACE

#undef ORVANE_PYTHON_VECTOR_CASTER
