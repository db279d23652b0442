#pragma once

#include <cstdint>

namespace orvel {

// Root of every in-memory row: the newer DO3 row objects, the older COB1 record
// objects and a few structures built the same way.
//
// Construction: C++ dispatches virtual calls made from a constructor only to the
// class being built, so the root cannot run the most derived Init/Clear. Instead
// the member initialisers of every class give its cleared values, and a class
// whose Init or Clear does more than that (owned sub-objects, non-zero defaults)
// calls its own Init() and Clear() at the end of its constructor. A new object is
// thus always in its cleared state, whatever its class.
class DA3OrvelObj {
public:
    DA3OrvelObj() = default;
    DA3OrvelObj(const DA3OrvelObj&) = delete;
    DA3OrvelObj& operator=(const DA3OrvelObj&) = delete;
    virtual ~DA3OrvelObj();

    // Resets to the empty state; overrides reset their own members, then call the inherited Clear.
    virtual void Clear();
    // Copies TILA and VERSIO from source; no source changes nothing.
    virtual void Assign(const DA3OrvelObj* source);
    // Construction hook for creating owned sub-objects; empty here.
    virtual void Init() {}

    // 0 = live row; a soft-deleted row holds its own record id.
    std::int32_t TILA = 0;
    // Kept by the tables with a VERSIO column only, 0 elsewhere.
    std::int32_t VERSIO = 0;
};

// A row of the newer table store.
class DA3OrvelDbObj : public DA3OrvelObj {
public:
    DA3OrvelDbObj() = default;

    void Clear() override;
    // Every row class copies all its members and begins with AssignBase.
    void Assign(const DA3OrvelObj* source) override = 0;
    // Does nothing; kept as a hook.
    virtual void EmptyHook() {}

    // Root's Assign (TILA, VERSIO) whatever this object's class; then, when the
    // source is a DA3OrvelDbObj too, the record id, transaction, read result and
    // reserved integers. No source changes nothing.
    void AssignBase(const DA3OrvelObj* source);

    // 0 = new row, not assigned yet.
    std::int32_t RecordId = 0;
    // Transaction number stored with the row.
    std::int32_t TAPAHTUMA = 0;
    // Outcome of the last register look-up: 0 = filled, 1 = not found or read failed.
    std::int32_t ReadResult = 0;
    // No meaning in this system; kept zero and copied by AssignBase.
    std::int32_t Reserved1 = 0;
    std::int32_t Reserved2 = 0;
};

} // namespace orvel
