// The AMF 3 value model: every value the format carries, with complex values shared by pointer.
//
// Sections: scalar kinds; AmfRef (strong or weak edge to a complex value); AmfValue.
//
// Complex values (objects, arrays, byte arrays, vectors, dictionaries, typed records) live in
// std::shared_ptr so that a value met twice in one encoding stays one shared object. A decoded
// graph never owns itself: a reference back to an object that is still being decoded (a cycle)
// is held as a weak edge, so dropping the root frees the whole graph. A weak edge stays valid as
// long as the root of the decoded value is held; code that keeps only an inner part of a cyclic
// graph sees its back-edges go empty. Graphs built by hand must make their cycles weak the same
// way (AmfRef<T>::Weak), or they leak.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace platform::codec {

class RecordBase;
struct AmfObject;
struct AmfArray;
struct AmfBytes;
struct AmfDictionary;
struct AmfObjectVector;
template <class T>
struct AmfVector;
using AmfIntVector = AmfVector<std::int32_t>;
using AmfUintVector = AmfVector<std::uint32_t>;
using AmfDoubleVector = AmfVector<double>;

struct Undefined {
  bool operator==(const Undefined&) const = default;
};
struct Null {
  bool operator==(const Null&) const = default;
};
// Milliseconds since the Unix epoch, UTC.
struct Date {
  double ms = 0;
  bool operator==(const Date&) const = default;
};
// XML carried as its text; `document` selects the legacy XMLDocument marker.
struct Xml {
  std::string text;
  bool document = false;
  bool operator==(const Xml&) const = default;
};

template <class T>
class AmfRef {
 public:
  AmfRef(std::shared_ptr<T> p) : strong(std::move(p)) {}
  static AmfRef Weak(const std::shared_ptr<T>& p) {
    AmfRef r(nullptr);
    r.weak = p;
    return r;
  }
  std::shared_ptr<T> Get() const { return strong ? strong : weak.lock(); }
  bool IsWeak() const { return !strong; }

 private:
  std::shared_ptr<T> strong;
  std::weak_ptr<T> weak;
};

class AmfValue {
 public:
  enum class Kind {
    Undefined,
    Null,
    Bool,
    Integer,
    Double,
    String,
    Date,
    Xml,
    Object,
    Array,
    Bytes,
    IntVector,
    UintVector,
    DoubleVector,
    ObjectVector,
    Dictionary,
    Record
  };
  using Storage =
      std::variant<Undefined, Null, bool, std::int32_t, double, std::string, Date, Xml, AmfRef<AmfObject>,
                   AmfRef<AmfArray>, AmfRef<AmfBytes>, AmfRef<AmfIntVector>, AmfRef<AmfUintVector>,
                   AmfRef<AmfDoubleVector>, AmfRef<AmfObjectVector>, AmfRef<AmfDictionary>, AmfRef<RecordBase>>;

  AmfValue() = default;
  AmfValue(Undefined v) : storage(v) {}
  AmfValue(Null v) : storage(v) {}
  AmfValue(std::nullptr_t) : storage(Null{}) {}
  AmfValue(bool v) : storage(v) {}
  AmfValue(std::int32_t v) : storage(v) {}
  AmfValue(double v) : storage(v) {}
  AmfValue(std::string v) : storage(std::move(v)) {}
  AmfValue(const char* v) : storage(std::string(v)) {}
  AmfValue(Date v) : storage(v) {}
  AmfValue(Xml v) : storage(std::move(v)) {}
  template <class T>
  AmfValue(std::shared_ptr<T> p) : storage(MakeRef(std::move(p))) {}
  template <class T>
  AmfValue(AmfRef<T> r) : storage(std::move(r)) {}

  Kind GetKind() const { return static_cast<Kind>(storage.index()); }
  bool IsNullish() const { return GetKind() == Kind::Null || GetKind() == Kind::Undefined; }
  // True for a back-edge of a decoded cycle (or a hand-made weak edge).
  bool IsWeak() const;

  template <class T>
  const T* If() const {
    return std::get_if<T>(&storage);
  }
  // The complex value of that kind, or null when the value is another kind (or an expired edge).
  std::shared_ptr<AmfObject> Object() const { return Node<AmfObject>(); }
  std::shared_ptr<AmfArray> Array() const { return Node<AmfArray>(); }
  std::shared_ptr<AmfBytes> Bytes() const { return Node<AmfBytes>(); }
  std::shared_ptr<AmfIntVector> IntVector() const { return Node<AmfIntVector>(); }
  std::shared_ptr<AmfUintVector> UintVector() const { return Node<AmfUintVector>(); }
  std::shared_ptr<AmfDoubleVector> DoubleVector() const { return Node<AmfDoubleVector>(); }
  std::shared_ptr<AmfObjectVector> ObjectVector() const { return Node<AmfObjectVector>(); }
  std::shared_ptr<AmfDictionary> Dictionary() const { return Node<AmfDictionary>(); }
  std::shared_ptr<RecordBase> Record() const { return Node<RecordBase>(); }
  // The typed record when it is a T (or derives from T), else null.
  template <class T>
  std::shared_ptr<T> As() const {
    return std::dynamic_pointer_cast<T>(Record());
  }
  // Address of the complex value, the identity references are made by; null for other kinds.
  const void* Identity() const;

  Storage storage;

 private:
  template <class T>
  static auto MakeRef(std::shared_ptr<T> p) {
    if constexpr (std::is_base_of_v<RecordBase, T>) {
      return AmfRef<RecordBase>(std::static_pointer_cast<RecordBase>(std::move(p)));
    } else {
      return AmfRef<T>(std::move(p));
    }
  }
  template <class T>
  std::shared_ptr<T> Node() const {
    if (const auto* r = std::get_if<AmfRef<T>>(&storage)) return r->Get();
    return nullptr;
  }
};

}  // namespace platform::codec
