#pragma once
// The zombie templates of a content folder:
//
//   zombies/zombie_animator.json   the animator controller every zombie uses
//   zombies/<name>.json            one ZombieDef each (its name defaults to the file's stem)
//
//   ZombieLibrary lib = LoadZombieLibrary("content", errors);   // every problem, file and path
//   RegisterZombieTemplates(lib, *templates);                  // one pooled template per zombie
//
// A zombie file with errors is left out of the library; the others load. A content folder
// without a zombies folder gives an empty library (`loaded` false) and no error.
#include "engine/data/Record.h"

#include <memory>
#include <string>
#include <vector>

namespace horde {

class ZombieBuilder;
class ZombieTemplates;

struct ZombieLibrary {
    std::vector<std::shared_ptr<const ZombieBuilder>> builders;
    bool loaded = false; // the folder was there
    bool Has(const std::string& name) const;
};

ZombieLibrary LoadZombieLibrary(const std::string& contentDir, engine::data::LoadErrors& errors);
void RegisterZombieTemplates(const ZombieLibrary& library, ZombieTemplates& into);

} // namespace horde
