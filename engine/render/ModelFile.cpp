#include "engine/render/ModelFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine::render {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits a line into at most `max` words; returns how many it found (more than max: max + 1).
size_t Words(std::string_view line, std::string_view* out, size_t max) {
    size_t n = 0, i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) {
            ++i;
        }
        if (i >= line.size()) {
            break;
        }
        size_t j = i;
        while (j < line.size() && !IsSpace(line[j])) {
            ++j;
        }
        if (n == max) {
            return max + 1;
        }
        out[n++] = line.substr(i, j - i);
        i = j;
    }
    return n;
}

// strtof on a terminated copy: every C++ library the game builds with has it (not all have
// floating-point from_chars), and the process never leaves the C locale.
bool ReadFloat(std::string_view w, float& out) {
    char text[64];
    if (w.empty() || w.size() >= sizeof text || w.front() == '+' ||
        std::isspace(static_cast<unsigned char>(w.front()))) {
        return false;
    }
    std::memcpy(text, w.data(), w.size());
    text[w.size()] = '\0';
    char* end = nullptr;
    errno = 0;
    out = std::strtof(text, &end);
    return errno == 0 && end == text + w.size() && std::isfinite(out);
}

// The vertex number of a face corner ("7", "7/2", "7//5"), before resolving negatives.
bool ReadIndex(std::string_view w, long& out) {
    const size_t slash = w.find('/');
    if (slash != std::string_view::npos) {
        w = w.substr(0, slash);
    }
    const char* end = w.data() + w.size();
    auto [p, ec] = std::from_chars(w.data(), end, out);
    return ec == std::errc() && p == end && out != 0;
}

struct Parser {
    std::string_view file;
    std::vector<std::string>& errors;
    std::vector<MeshPtr> meshes;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec4> colors;
    MeshPtr current;
    size_t line = 0;

    void Error(const std::string& what) {
        errors.push_back(std::string(file) + ":" + std::to_string(line) + ": " + what);
    }

    void Close() {
        if (current && !current->indices.empty()) {
            current->RecalculateBounds();
            meshes.push_back(std::move(current));
        }
        current.reset();
    }

    Mesh& Current() {
        if (!current) {
            current = std::make_shared<Mesh>();
            current->name = "Model";
        }
        return *current;
    }

    // A bad vertex still takes its number (at the origin, white), so later faces keep theirs.
    void Vertex(std::span<const std::string_view> w) {
        float v[7] = {0, 0, 0, 1, 1, 1, 1};
        if (!ReadVertex(w, v)) {
            std::fill(std::begin(v), std::end(v), 0.0f);
            std::fill(v + 3, v + 7, 1.0f);
        }
        positions.emplace_back(v[0], v[1], v[2]);
        colors.emplace_back(v[3], v[4], v[5], v[6]);
    }

    bool ReadVertex(std::span<const std::string_view> w, float* v) {
        if (w.size() != 3 && w.size() != 6 && w.size() != 7) {
            Error("a vertex needs x y z, optionally r g b [a]");
            return false;
        }
        for (size_t i = 0; i < w.size(); ++i) {
            if (!ReadFloat(w[i], v[i])) {
                Error("unreadable number \"" + std::string(w[i]) + "\"");
                return false;
            }
        }
        for (size_t i = 3; i < w.size(); ++i) {
            if (v[i] < 0.0f || v[i] > 1.0f) {
                Error("colour outside 0..1");
                return false;
            }
        }
        return true;
    }

    void Face(std::span<const std::string_view> w) {
        if (w.size() < 3) {
            Error("a face needs at least three corners");
            return;
        }
        uint32_t corners[64];
        if (w.size() > std::size(corners)) {
            Error("a face has more than 64 corners");
            return;
        }
        const long count = static_cast<long>(positions.size());
        for (size_t i = 0; i < w.size(); ++i) {
            long k = 0;
            if (!ReadIndex(w[i], k)) {
                Error("unreadable vertex number \"" + std::string(w[i]) + "\"");
                return;
            }
            const long resolved = k > 0 ? k - 1 : count + k;
            if (resolved < 0 || resolved >= count) {
                Error("vertex number " + std::to_string(k) + " out of range");
                return;
            }
            corners[i] = static_cast<uint32_t>(resolved);
        }
        // Newell's normal: a fair normal for any planar-ish polygon; degenerate ones face up.
        glm::vec3 n(0.0f);
        for (size_t i = 0; i < w.size(); ++i) {
            const glm::vec3& a = positions[corners[i]];
            const glm::vec3& b = positions[corners[(i + 1) % w.size()]];
            n += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
        }
        const float len = glm::length(n);
        n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
        Mesh& m = Current();
        const uint32_t base = static_cast<uint32_t>(m.positions.size());
        for (size_t i = 0; i < w.size(); ++i) {
            m.positions.push_back(positions[corners[i]]);
            m.colors.push_back(colors[corners[i]]);
            m.normals.push_back(n);
            m.uvs.emplace_back(0.0f);
        }
        for (uint32_t i = 1; i + 1 < w.size(); ++i) {
            m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
        }
    }

    void Object(std::span<const std::string_view> w) {
        Close();
        Current().name = w.empty() ? "Model" : std::string(w[0]);
    }
};

} // namespace

std::vector<MeshPtr> ParseModel(std::string_view text, std::string_view file,
                                std::vector<std::string>& errors) {
    Parser p{file, errors, {}, {}, {}, nullptr};
    size_t start = 0;
    std::string_view words[66];
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++p.line;
        const size_t n = Words(line, words, std::size(words) - 1);
        if (n == 0 || words[0].front() == '#') {
            continue;
        }
        if (n > std::size(words) - 1) {
            p.Error("line too long");
            continue;
        }
        const std::string_view kind = words[0];
        const std::span<const std::string_view> args(words + 1, n - 1);
        if (kind == "v") {
            p.Vertex(args);
        } else if (kind == "f") {
            p.Face(args);
        } else if (kind == "o") {
            p.Object(args);
        } else if (kind != "vn" && kind != "vt" && kind != "g" && kind != "s" && kind != "usemtl" &&
                   kind != "mtllib") {
            p.Error("unknown statement \"" + std::string(kind) + "\"");
        }
    }
    p.Close();
    return std::move(p.meshes);
}

std::vector<MeshPtr> LoadModelFile(const std::string& path, std::vector<std::string>& errors) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        errors.push_back(path + ": cannot be read");
        return {};
    }
    if (size > kMaxModelFileBytes) {
        errors.push_back(path + ": larger than " + std::to_string(kMaxModelFileBytes >> 20) + " MiB");
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
        errors.push_back(path + ": cannot be read");
        return {};
    }
    return ParseModel(text, path, errors);
}

namespace {
// A relative path of plain names: no root, no "..", nothing that climbs out of the folder.
bool SafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}
} // namespace

const std::vector<MeshPtr>& ModelLibrary::File(std::string_view path, std::string* error) {
    static const std::vector<MeshPtr> kNone;
    if (!SafeRelative(path)) {
        if (error) {
            *error = "bad model path \"" + std::string(path) + "\"";
        }
        return kNone;
    }
    auto it = files_.find(path);
    if (it == files_.end()) {
        const std::string full = folder_ + "/" + std::string(path) + ".obj";
        it = files_.emplace(std::string(path), LoadModelFile(full, errors_)).first;
    }
    if (it->second.empty() && error) {
        *error = "no model file \"" + std::string(path) + ".obj\" with a mesh in " + folder_;
    }
    return it->second;
}

void ModelLibrary::SetFolder(std::string folder) {
    folder_ = std::move(folder);
    files_.clear();
}

MeshPtr ModelLibrary::Find(std::string_view name, std::string* error) {
    const size_t colon = name.find(':');
    const std::string_view path = name.substr(0, colon);
    const std::vector<MeshPtr>& meshes = File(path, error);
    if (meshes.empty()) {
        return nullptr;
    }
    if (colon == std::string_view::npos) {
        return meshes.front();
    }
    const std::string_view mesh = name.substr(colon + 1);
    for (const MeshPtr& m : meshes) {
        if (m->name == mesh) {
            return m;
        }
    }
    if (error) {
        *error = "model \"" + std::string(path) + "\" has no mesh \"" + std::string(mesh) + "\"";
    }
    return nullptr;
}

size_t ModelLibrary::LoadAll() {
    namespace fs = std::filesystem;
    std::error_code ec;
    size_t count = 0;
    for (fs::recursive_directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".obj") {
            continue;
        }
        std::string rel = fs::relative(it->path(), folder_, ec).generic_string();
        rel.resize(rel.size() - 4);
        count += File(rel).size();
    }
    return count;
}

} // namespace engine::render
