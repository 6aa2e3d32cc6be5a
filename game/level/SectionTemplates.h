#pragma once
// Section templates in the content library: each template whose root carries a Section
// component becomes a catalogue entry (SectionDef) named after the template, with the root's
// Section fields and the spawn positions of its active nodes, so that levels can be drawn and
// checked without building anything.
//
//   auto defs = DescribeSectionTemplates(library, errors);   // by template id
#include "engine/data/Template.h"
#include "game/level/SectionDef.h"

#include <map>
#include <memory>
#include <string>

namespace horde {

// Null when the template's root has no Section component.
std::unique_ptr<SectionDef> DescribeSectionTemplate(const engine::data::Template& t,
                                                    const engine::data::TemplateLibrary& library);

// Every section template of the library, each validated (teams, spawn positions): problems are
// appended to `errors` against the template's file.
std::map<std::string, std::unique_ptr<SectionDef>>
DescribeSectionTemplates(const engine::data::TemplateLibrary& library, engine::data::LoadErrors& errors);

} // namespace horde
