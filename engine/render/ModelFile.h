#pragma once
// Low-poly models stored as text in the common OBJ form with a colour on each vertex, read into
// flat-shaded meshes with vertex colours. One file holds one or more named meshes:
//
//   o Head                 starts the mesh "Head" (lines before any `o` go to a mesh "Model")
//   v 0.1 1.6 0.12 0.9 0.85 0.3   a position, optionally followed by r g b [a] in 0..1 (white)
//   f 1 2 3 4              a polygon (fanned into triangles); 1-based indices, negative ones
//                          count back from the last vertex; "7/2/5" forms use the first number
//   # ...                  a comment; vn, vt, g, s, usemtl and mtllib lines are ignored
//
// Every polygon gets vertices of its own with the polygon's normal, so the faces read as
// facets. A bad line (unreadable number, index out of range, polygon of fewer than three
// corners, a colour outside 0..1) is reported as "file:line: problem" and left out; the rest of
// the file loads. Meshes with no face are left out too.
//
//   std::vector<std::string> errors;
//   auto meshes = engine::render::ParseModel(text, "walker.obj", errors);
//
//   ModelLibrary models("content/models");
//   MeshPtr head = models.Find("zombies/walker:Head", &error);  // loads walker.obj once
//   MeshPtr crate = models.Find("props/crate");                 // the file's first mesh
#include "engine/render/Mesh.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

// Files past this size are refused whole (a model is a few hundred kilobytes at most).
inline constexpr size_t kMaxModelFileBytes = 16u << 20;

std::vector<MeshPtr> ParseModel(std::string_view text, std::string_view file,
                                std::vector<std::string>& errors);
// Reads and parses a file; a missing, unreadable or oversized file is one error and no mesh.
std::vector<MeshPtr> LoadModelFile(const std::string& path, std::vector<std::string>& errors);

// The models of one folder by name: "<path below the folder without .obj>:<mesh>", or the path
// alone for a file's first mesh. Each file is read on its first request and kept.
class ModelLibrary {
public:
    explicit ModelLibrary(std::string folder) : folder_(std::move(folder)) {}

    // Null when the file or the mesh does not exist (or the name climbs out of the folder);
    // `error` (when given) then says why. File problems are also kept in errors().
    MeshPtr Find(std::string_view name, std::string* error = nullptr);
    // Every mesh of a file ("zombies/walker"), in file order; empty when it cannot be read.
    const std::vector<MeshPtr>& File(std::string_view path, std::string* error = nullptr);
    // Reads every .obj file below the folder; returns the number of meshes loaded.
    size_t LoadAll();

    const std::string& folder() const { return folder_; }
    // Looks in another folder from now on, forgetting the files read so far.
    void SetFolder(std::string folder);
    // Problems met while reading files, "file:line: problem" each.
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::string folder_;
    std::map<std::string, std::vector<MeshPtr>, std::less<>> files_;
    std::vector<std::string> errors_;
};

} // namespace engine::render
