#pragma once
// Implemented by components inside a pooled object that must react to reuse.
//
//   class Zombie : public engine::Component, public PooledObjectListener {
//       void OnReset() override { hp = maxHp; }
//   };
//
// Every listener on the pooled object and its descendants, inactive ones included, is told:
//   OnReset()    the object was handed out (also right after it was first built)
//   OnRelease()  the object went back to its pool (also right after a preload built it)
namespace VARN::Toolkit::Pooling {

class PooledObjectListener {
public:
    virtual ~PooledObjectListener() = default;
    virtual void OnReset() {}
    virtual void OnRelease() {}
};

} // namespace VARN::Toolkit::Pooling
