/*
 * Turns authored controller and override definitions into shared, read-only runtime objects in
 * which names have become indices. Load parses JSON and hands the definition to Create, which
 * resolves parameters first, then clips, then each layer's states and finally its transitions,
 * because each stage looks up names stored by an earlier one. Problems are appended to the
 * caller's error list with a path into the document, and building carries on so that one run
 * reports as many as possible. A controller with any problem comes back null, whereas an override
 * set with bad entries is still returned, with those entries skipped or repaired.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <set>

namespace engine::anim {

namespace {
// `path` locates the value inside the document by key and zero-based index, such as
// "/layers/0/states/2/clip".
void Report(data::LoadErrors& errors, const std::string& file, std::string path, std::string message) {
    errors.push_back({file, std::move(path), std::move(message)});
}
} // namespace

// Linear search by hash; the first match wins and -1 means absent. The index refers to
// parameters(), whose order is that of the definition.
int AnimatorController::ParameterIndex(int hash) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Compares the text itself, not a hash. The index also fits an override set's list, which is built
// in the same clip order.
int AnimatorController::ClipIndex(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

AnimatorControllerPtr AnimatorController::Load(const data::Json& json, const std::string& file,
                                               data::LoadErrors& errors) {
    // The list may already hold errors from earlier loads, so failure is judged by growth rather
    // than by the list being non-empty.
    const size_t before = errors.size();
    auto def = data::Load<AnimatorControllerDef>(json, file, errors);
    if (errors.size() != before) {
        return nullptr;
    }
    return Create(def, file, errors);
}

AnimatorControllerPtr AnimatorController::Create(const AnimatorControllerDef& def, const std::string& file,
                                                 data::LoadErrors& errors) {
    const size_t before = errors.size();
    auto c = std::make_shared<AnimatorController>();
    c->name_ = def.name;

    // Reused for each kind of name and cleared in between, so a clip may share a parameter's name
    // and two layers may each have a state called "Idle".
    std::set<std::string> names;
    for (size_t i = 0; i < def.parameters.size(); ++i) {
        const auto& p = def.parameters[i];
        const std::string path = "/parameters/" + std::to_string(i);
        if (p.name.empty() || !names.insert(p.name).second) {
            Report(errors, file, path + "/name", "empty or duplicate parameter name \"" + p.name + "\"");
        }
        // Stored even when reported, which keeps indices equal to the definition's and lets later
        // references resolve, so one mistake doesn't cause a string of follow-on errors.
        c->parameters_.push_back({p.name, StringToHash(p.name), p.type, p.defaultValue});
    }

    names.clear();
    for (size_t i = 0; i < def.clips.size(); ++i) {
        AnimationClipDef clip = def.clips[i];
        const std::string path = "/clips/" + std::to_string(i);
        if (clip.name.empty() || !names.insert(clip.name).second) {
            Report(errors, file, path + "/name", "empty or duplicate clip name \"" + clip.name + "\"");
        }
        // Written as a negated comparison so that NaN is rejected too; `length <= 0` would let it
        // through.
        if (!(clip.length > 0.0f)) {
            Report(errors, file, path + "/length", "clip length must be positive");
        }
        for (size_t e = 0; e < clip.events.size(); ++e) {
            const auto& ev = clip.events[e];
            if (ev.time < 0.0f || ev.time > 1.0f) {
                Report(errors, file, path + "/events/" + std::to_string(e) + "/time",
                       "event time must be within 0..1");
            }
            if (ev.function.empty()) {
                Report(errors, file, path + "/events/" + std::to_string(e) + "/function",
                       "event has no function");
            }
        }
        c->clips_.push_back(std::move(clip));
    }

    if (def.layers.empty()) {
        Report(errors, file, "/layers", "a controller needs at least one layer");
    }
    for (size_t li = 0; li < def.layers.size(); ++li) {
        const auto& ld = def.layers[li];
        const std::string lpath = "/layers/" + std::to_string(li);
        Layer layer;
        layer.name = ld.name;
        layer.weight = ld.weight;
        if (ld.states.empty()) {
            Report(errors, file, lpath + "/states", "a layer needs at least one state");
        }
        names.clear();
        for (size_t si = 0; si < ld.states.size(); ++si) {
            const auto& sd = ld.states[si];
            const std::string spath = lpath + "/states/" + std::to_string(si);
            if (sd.name.empty() || !names.insert(sd.name).second) {
                Report(errors, file, spath + "/name", "empty or duplicate state name \"" + sd.name + "\"");
            }
            State s;
            s.name = sd.name;
            s.hash = StringToHash(sd.name);
            s.speed = sd.speed;
            // Zero is allowed; negative, NaN and infinite speeds are reported.
            if (!std::isfinite(sd.speed) || sd.speed < 0.0f) {
                Report(errors, file, spath + "/speed", "state speed must be zero or more");
            }
            // An empty clip name leaves the index at -1, the silent clip. A misspelt name also
            // gives -1, so it has to be reported here to be told apart.
            if (!sd.clip.empty()) {
                s.clip = c->ClipIndex(sd.clip);
                if (s.clip < 0) {
                    Report(errors, file, spath + "/clip", "unknown clip \"" + sd.clip + "\"");
                }
            }
            if (!sd.speedParameter.empty()) {
                s.speedParameter = c->ParameterIndex(StringToHash(sd.speedParameter));
                // The index test must come first, since -1 cast to size_t would read far outside
                // the vector.
                if (s.speedParameter < 0 || c->parameters_[static_cast<size_t>(s.speedParameter)].type !=
                                                AnimatorParameterType::Float) {
                    Report(errors, file, spath + "/speedParameter",
                           "unknown float parameter \"" + sd.speedParameter + "\"");
                    s.speedParameter = -1;
                }
            }
            layer.states.push_back(std::move(s));
        }
        // Searches the layer being built, so it can only be used once all of the layer's states
        // are in place. Transitions therefore can't reach states of other layers.
        auto stateIndex = [&](const std::string& n) {
            for (size_t i = 0; i < layer.states.size(); ++i) {
                if (layer.states[i].name == n) {
                    return static_cast<int>(i);
                }
            }
            return -1;
        };
        // Without a name the default stays at index 0, the first state.
        if (!ld.defaultState.empty()) {
            layer.defaultState = stateIndex(ld.defaultState);
            if (layer.defaultState < 0) {
                Report(errors, file, lpath + "/defaultState", "unknown state \"" + ld.defaultState + "\"");
                layer.defaultState = 0;
            }
        }
        for (size_t ti = 0; ti < ld.transitions.size(); ++ti) {
            const auto& td = ld.transitions[ti];
            const std::string tpath = lpath + "/transitions/" + std::to_string(ti);
            Transition t;
            // "Any" is reserved as a source and maps to -1, the same value a failed lookup gives.
            // That is why the next check tests the text again before reporting an unknown state.
            t.from = td.from == "Any" ? -1 : stateIndex(td.from);
            if (td.from != "Any" && t.from < 0) {
                Report(errors, file, tpath + "/from", "unknown state \"" + td.from + "\"");
            }
            t.to = stateIndex(td.to);
            if (t.to < 0) {
                Report(errors, file, tpath + "/to", "unknown state \"" + td.to + "\"");
            }
            t.hasExitTime = td.hasExitTime;
            t.exitTime = td.exitTime;
            // A negative fade is clamped without an error: -0.5 becomes 0.
            t.duration = td.duration < 0.0f ? 0.0f : td.duration;
            t.canTransitionToSelf = td.canTransitionToSelf;
            // With neither, nothing would say when to take the transition.
            if (!td.hasExitTime && td.conditions.empty()) {
                Report(errors, file, tpath, "a transition needs conditions or an exit time");
            }
            for (size_t ci = 0; ci < td.conditions.size(); ++ci) {
                const auto& cd = td.conditions[ci];
                Condition cond{c->ParameterIndex(StringToHash(cd.parameter)), cd.mode, cd.threshold};
                if (cond.parameter < 0) {
                    Report(errors, file, tpath + "/conditions/" + std::to_string(ci) + "/parameter",
                           "unknown parameter \"" + cd.parameter + "\"");
                }
                t.conditions.push_back(cond);
            }
            layer.transitions.push_back(std::move(t));
        }
        c->layers_.push_back(std::move(layer));
    }
    // Checked only at the end, after all layers have been walked, so the caller gets the whole
    // list; the partly invalid controller is dropped here.
    if (errors.size() != before) {
        return nullptr;
    }
    return c;
}

AnimatorOverridePtr AnimatorOverrideController::Create(std::string name, AnimatorControllerPtr base,
                                                       const std::vector<ClipOverrideDef>& overrides,
                                                       const std::string& file, data::LoadErrors& errors) {
    if (!base) {
        Report(errors, file, "/controller", "override set " + name + " has no base controller");
        return nullptr;
    }
    auto o = std::make_shared<AnimatorOverrideController>();
    o->name_ = std::move(name);
    o->base_ = base;
    // The entries point into the base's clip vector. They stay valid because `base_` shares
    // ownership of the base, which is const once created.
    for (const auto& clip : base->clips()) {
        o->overrides_.push_back({&clip, std::nullopt});
    }
    for (size_t i = 0; i < overrides.size(); ++i) {
        const int idx = base->ClipIndex(overrides[i].original);
        if (idx < 0) {
            Report(errors, file, "/overrides/" + std::to_string(i) + "/original",
                   "unknown clip \"" + overrides[i].original + "\"");
            continue;
        }
        auto& slot = o->overrides_[static_cast<size_t>(idx)];
        // If two entries name the same original, the later one wins; one without a clip puts the
        // original back.
        slot.clip = overrides[i].clip;
        if (slot.clip && !(slot.clip->length > 0.0f)) {
            Report(errors, file, "/overrides/" + std::to_string(i) + "/clip/length",
                   "clip length must be positive");
            // The set is still returned after this error, so the replacement borrows the
            // original's length, already checked as positive by the controller's Create. A
            // replacement of length 0 for a 2 s clip plays as 2 s.
            slot.clip->length = slot.original->length;
        }
    }
    return o;
}

AnimatorOverridePtr AnimatorOverrideController::Load(const data::Json& json, const std::string& file,
                                                     AnimatorControllerPtr base, data::LoadErrors& errors) {
    const size_t before = errors.size();
    auto def = data::Load<AnimatorOverrideDef>(json, file, errors);
    if (errors.size() != before) {
        return nullptr;
    }
    // A mismatch is reported but doesn't stop the load; the set is built on the base passed in. A
    // null base skips this test and is reported by Create.
    if (base && !def.controller.empty() && def.controller != base->name()) {
        Report(errors, file, "/controller",
               "override set names controller \"" + def.controller + "\" but was given \"" + base->name() +
                   "\"");
    }
    return Create(def.name, std::move(base), def.overrides, file, errors);
}

} // namespace engine::anim
