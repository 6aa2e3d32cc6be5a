#pragma once
// Records: plain structs described once by a `visit` function, used for JSON load, save and
// validation.
//
//   struct WaveDef { int count = 10; std::string name; std::vector<ZombieWeight> weights; };
//   template <class V> void visit(WaveDef& r, V& v) { v("count", r.count); v("name", r.name); ... }
//
//   engine::data::LoadErrors errors;
//   WaveDef w = engine::data::Load<WaveDef>(json, "waves.json", errors);   // strict: content
//   auto j = engine::data::Save(w);                                        // ordered JSON
//
// - Fields absent from the JSON keep the struct's defaults.
// - Strict mode (content) reports unknown fields; lenient mode (save files) ignores them.
// - Wrong types, out-of-range numbers and unknown enum names are reported with the file and a
//   JSON pointer path ("/waves/2/count"); the field keeps its default. Every problem is reported,
//   not just the first.
// - A derived record visits its base first (`visit(static_cast<Base&>(r), v)`), so saved fields
//   come base first, in declaration order.
// Supported field types: raw JSON (engine::data::Json, copied as is), bool, integers, float, double,
// std::string, enums (by name when the enum has `EnumEntries`, see below, else by number), glm::vec2/3/4 and
// glm::quat (arrays), std::vector, std::array, std::optional, std::map<std::string, T>, and nested records.
//
// Enum names: declare next to the enum
//   constexpr auto EnumEntries(GameMode) { return std::array{std::pair{GameMode::GM_KILLALL, "GM_KILLALL"},
//   ...}; }
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::data {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

struct LoadError {
    std::string file;
    std::string path; // JSON pointer
    std::string message;
    // "file:path: message", each part cut to a readable length.
    std::string ToString() const;
};
using LoadErrors = std::vector<LoadError>;

enum class Strictness { Strict, Lenient };

template <class T>
concept HasEnumEntries = std::is_enum_v<T> && requires(T e) {
    EnumEntries(e);
};

template <class E>
requires HasEnumEntries<E> std::string_view EnumName(E value) {
    for (const auto& [v, n] : EnumEntries(E{})) {
        if (v == value) {
            return n;
        }
    }
    return {};
}

template <class E>
requires HasEnumEntries<E> std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [v, n] : EnumEntries(E{})) {
        if (name == n) {
            return v;
        }
    }
    return std::nullopt;
}

class Reader;
class Writer;

// Extra knowledge a load can carry for field types that need it (template and record
// references, see Template.h). Passed down to nested records.
class ReadContext {
public:
    virtual ~ReadContext() = default;
};

// A field type that reads and writes itself:
//   void ReadJson(const Json& j, Reader& r, const std::string& path);   // reports via r.Error
//   OrderedJson WriteJson() const;
template <class T>
concept SelfReading = requires(T& t, const Json& j, Reader& r, const std::string& p) {
    t.ReadJson(j, r, p);
};
template <class T>
concept SelfWriting = requires(const T& t) {
    { t.WriteJson() } -> std::convertible_to<OrderedJson>;
};

template <class T>
concept Visitable = requires(T& t, Reader& r) {
    visit(t, r);
};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class T, size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

// Reads a JSON value into a record, collecting errors.
class Reader {
public:
    Reader(const Json& node, std::string file, LoadErrors& errors, Strictness strictness,
           std::string path = {})
        : node_(node), file_(std::move(file)), errors_(errors), strictness_(strictness),
          path_(std::move(path)) {}

    static constexpr bool kReading = true;

    template <class T> void operator()(const char* name, T& value) {
        visited_.insert(name);
        if (!node_.is_object()) {
            return;
        }
        auto it = node_.find(name);
        if (it == node_.end()) {
            return;
        }
        ReadValue(*it, value, path_ + "/" + name);
    }

    // The JSON of member `name`, claimed as a field like operator(); null when absent. For field
    // types that read their members one by one.
    const Json* Member(const char* name) {
        visited_.insert(name);
        if (!node_.is_object()) {
            return nullptr;
        }
        auto it = node_.find(name);
        return it == node_.end() ? nullptr : &*it;
    }

    // Reports keys of the object that no field claimed (strict mode only).
    void Finish() {
        if (strictness_ != Strictness::Strict || !node_.is_object()) {
            return;
        }
        for (auto it = node_.begin(); it != node_.end(); ++it) {
            if (!visited_.count(it.key())) {
                Error(path_ + "/" + it.key(), "unknown field");
            }
        }
    }

    void Error(const std::string& path, const std::string& message) {
        errors_.push_back({file_, path, message});
    }
    // Optional context for self-reading fields; null by default. Nested records inherit it.
    ReadContext* context() const { return context_; }
    void SetContext(ReadContext* context) { context_ = context; }
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    LoadErrors& errors() { return errors_; }
    Strictness strictness() const { return strictness_; }

    template <class T> void ReadValue(const Json& j, T& value, const std::string& path) {
        if constexpr (std::is_same_v<T, Json>) {
            value = j; // raw JSON, checked by its owner
        } else if constexpr (SelfReading<T>) {
            value.ReadJson(j, *this, path);
        } else if constexpr (std::is_same_v<T, bool>) {
            if (j.is_boolean()) {
                value = j.get<bool>();
            } else {
                Error(path, "expected a boolean");
            }
        } else if constexpr (HasEnumEntries<T>) {
            if (j.is_string()) {
                auto e = EnumFromName<T>(j.get<std::string>());
                if (e) {
                    value = *e;
                } else {
                    Error(path, "unknown value \"" + j.get<std::string>() + "\"");
                }
            } else if (j.is_number_integer()) {
                // Numbers are accepted only where they name a declared value.
                const int64_t raw = j.get<int64_t>();
                bool known = false;
                for (const auto& entry : EnumEntries(T{})) {
                    if (static_cast<int64_t>(entry.first) == raw) {
                        value = entry.first;
                        known = true;
                        break;
                    }
                }
                if (!known) {
                    Error(path, "unknown value " + std::to_string(raw));
                }
            } else {
                Error(path, "expected an enumeration name");
            }
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            ReadValue(j, raw, path);
            value = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            ReadInteger(j, value, path);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (j.is_number()) {
                double d = j.get<double>();
                if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
                    Error(path, "number out of range");
                } else {
                    value = static_cast<T>(d);
                }
            } else {
                Error(path, "expected a number");
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (j.is_string()) {
                value = j.get<std::string>();
            } else {
                Error(path, "expected a string");
            }
        } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                             std::is_same_v<T, glm::vec4>) {
            constexpr int n = T::length();
            if (!j.is_array() || static_cast<int>(j.size()) != n) {
                Error(path, "expected an array of " + std::to_string(n) + " numbers");
                return;
            }
            T out = value;
            for (int i = 0; i < n; ++i) {
                ReadValue(j[static_cast<size_t>(i)], out[i], path + "/" + std::to_string(i));
            }
            value = out;
        } else if constexpr (std::is_same_v<T, glm::quat>) {
            // Authored as Euler angles in degrees [x, y, z], or as a quaternion [x, y, z, w].
            if (j.is_array() && j.size() == 3) {
                glm::vec3 e{0.0f};
                ReadValue(j, e, path);
                value = glm::quat(glm::radians(e));
            } else if (j.is_array() && j.size() == 4) {
                glm::vec4 q{0.0f, 0.0f, 0.0f, 1.0f};
                ReadValue(j, q, path);
                value = glm::normalize(glm::quat(q.w, q.x, q.y, q.z));
            } else {
                Error(path, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
            }
        } else if constexpr (IsOptional<T>::value) {
            if (j.is_null()) {
                value.reset();
                return;
            }
            typename T::value_type inner{};
            if (value) {
                inner = *value;
            }
            size_t before = errors_.size();
            ReadValue(j, inner, path);
            if (errors_.size() == before) {
                value = std::move(inner);
            }
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) {
                Error(path, "expected an array");
                return;
            }
            T out;
            out.reserve(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                typename T::value_type item{};
                ReadValue(j[i], item, path + "/" + std::to_string(i));
                out.push_back(std::move(item));
            }
            value = std::move(out);
        } else if constexpr (IsStdArray<T>::value) {
            if (!j.is_array() || j.size() != value.size()) {
                Error(path, "expected an array of " + std::to_string(value.size()) + " items");
                return;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                ReadValue(j[i], value[i], path + "/" + std::to_string(i));
            }
        } else if constexpr (IsStringMap<T>::value) {
            if (!j.is_object()) {
                Error(path, "expected an object");
                return;
            }
            T out;
            for (auto it = j.begin(); it != j.end(); ++it) {
                typename T::mapped_type item{};
                ReadValue(it.value(), item, path + "/" + it.key());
                out.emplace(it.key(), std::move(item));
            }
            value = std::move(out);
        } else if constexpr (Visitable<T>) {
            if (!j.is_object()) {
                Error(path, "expected an object");
                return;
            }
            Reader sub(j, file_, errors_, strictness_, path);
            sub.context_ = context_;
            visit(value, sub);
            sub.Finish();
        } else {
            static_assert(sizeof(T) == 0, "field type not supported by engine::data::Reader");
        }
    }

private:
    template <class T> void ReadInteger(const Json& j, T& value, const std::string& path) {
        if (j.is_number_integer()) {
            if constexpr (std::is_unsigned_v<T>) {
                if (j.is_number_unsigned()) {
                    uint64_t u = j.get<uint64_t>();
                    if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
                        Error(path, "number out of range");
                        return;
                    }
                    value = static_cast<T>(u);
                } else {
                    Error(path, "number out of range");
                }
            } else {
                if (j.is_number_unsigned() &&
                    j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
                    Error(path, "number out of range");
                    return;
                }
                int64_t v = j.get<int64_t>();
                if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    v > static_cast<int64_t>(std::numeric_limits<T>::max())) {
                    Error(path, "number out of range");
                    return;
                }
                value = static_cast<T>(v);
            }
        } else if (j.is_number_float()) {
            double d = j.get<double>();
            if (std::isfinite(d) && d == std::floor(d) &&
                d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0) { // max may round up to 2^63
                value = static_cast<T>(d);
            } else {
                Error(path, "expected a whole number");
            }
        } else {
            Error(path, "expected a whole number");
        }
    }

    const Json& node_;
    std::string file_;
    LoadErrors& errors_;
    Strictness strictness_;
    std::string path_;
    std::set<std::string, std::less<>> visited_;
    ReadContext* context_ = nullptr;
};

// Writes a record as ordered JSON (fields in visit order).
class Writer {
public:
    static constexpr bool kReading = false;
    explicit Writer(OrderedJson& out) : out_(out) {
        if (!out_.is_object()) {
            out_ = OrderedJson::object();
        }
    }

    template <class T> void operator()(const char* name, T& value) { out_[name] = WriteValue(value); }

    template <class T> static OrderedJson WriteValue(const T& value) {
        if constexpr (std::is_same_v<T, Json>) {
            return OrderedJson::parse(value.dump());
        } else if constexpr (SelfWriting<T>) {
            return value.WriteJson();
        } else if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> ||
                             std::is_same_v<T, std::string>) {
            return OrderedJson(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return std::isfinite(value) ? OrderedJson(value) : OrderedJson(0.0);
        } else if constexpr (HasEnumEntries<T>) {
            return OrderedJson(std::string(EnumName(value)));
        } else if constexpr (std::is_enum_v<T>) {
            return OrderedJson(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                             std::is_same_v<T, glm::vec4>) {
            OrderedJson a = OrderedJson::array();
            for (int i = 0; i < T::length(); ++i) {
                a.push_back(value[i]);
            }
            return a;
        } else if constexpr (std::is_same_v<T, glm::quat>) {
            return OrderedJson::array({value.x, value.y, value.z, value.w});
        } else if constexpr (IsOptional<T>::value) {
            return value ? WriteValue(*value) : OrderedJson(nullptr);
        } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
            OrderedJson a = OrderedJson::array();
            for (const auto& item : value) {
                a.push_back(WriteValue(item));
            }
            return a;
        } else if constexpr (IsStringMap<T>::value) {
            OrderedJson o = OrderedJson::object();
            for (const auto& [k, item] : value) {
                o[k] = WriteValue(item);
            }
            return o;
        } else if constexpr (Visitable<T>) {
            OrderedJson o = OrderedJson::object();
            Writer w(o);
            visit(const_cast<T&>(value), w);
            return o;
        } else {
            static_assert(sizeof(T) == 0, "field type not supported by engine::data::Writer");
        }
    }

private:
    OrderedJson& out_;
};

// Loads a record from JSON. Errors are appended; fields in error keep their defaults.
template <class T>
T Load(const Json& j, const std::string& file, LoadErrors& errors,
       Strictness strictness = Strictness::Strict) {
    T value{};
    Reader r(j, file, errors, strictness);
    r.ReadValue(j, value, "");
    return value;
}

// Loads into an existing record (keeps its values where the JSON has none).
template <class T>
void LoadInto(const Json& j, T& value, const std::string& file, LoadErrors& errors,
              Strictness strictness = Strictness::Strict) {
    Reader r(j, file, errors, strictness);
    r.ReadValue(j, value, "");
}

template <class T> OrderedJson Save(const T& value) {
    return Writer::WriteValue(value);
}

// Compact JSON text for output (a line of the simulator, a file): bytes of its strings that are
// not UTF-8 (a name read from a file...) become U+FFFD instead of failing the write.
template <class J> std::string DumpText(const J& json) {
    return json.dump(-1, ' ', false, J::error_handler_t::replace);
}

// What any JSON text read from a file may hold: nesting deeper than kMaxJsonDepth (arrays and
// objects inside each other) or a string or key longer than kMaxJsonStringBytes is refused.
inline constexpr size_t kMaxJsonDepth = 256;
inline constexpr size_t kMaxJsonStringBytes = 64 * 1024;

// Checks JSON text against the syntax and the limits above without building it; false (with
// the file, the JSON path where it stopped and why) when it is refused.
bool CheckJsonText(std::string_view text, const std::string& file, LoadErrors& errors);
// Parses JSON text without throwing, after CheckJsonText; a refusal is reported as a LoadError.
std::optional<Json> ParseJson(std::string_view text, const std::string& file, LoadErrors& errors);
// The ".json" files directly in `folder`, sorted by path so loading order never depends on the
// file system; none when the folder is missing.
std::vector<std::string> JsonFilesIn(const std::string& folder);
// Reads and parses a JSON file; a missing or unreadable file is reported as a LoadError.
std::optional<Json> ReadJsonFile(const std::string& path, LoadErrors& errors);

} // namespace engine::data
