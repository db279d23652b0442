/*
 * Resets and copies the members that row objects share, with the inherited part handled first.
 */
#include "data/frames/orvel_object.h"

namespace orvel {

DA3OrvelObj::~DA3OrvelObj() = default;

void DA3OrvelObj::Clear() {
    TILA = 0;
    VERSIO = 0;
}

void DA3OrvelObj::Assign(const DA3OrvelObj* source) {
    if (source == nullptr) {
        return;
    }
    TILA = source->TILA;
    VERSIO = source->VERSIO;
}

void DA3OrvelDbObj::Clear() {
    DA3OrvelObj::Clear();
    RecordId = 0;
    TAPAHTUMA = 0;
    ReadResult = 0;
    Reserved1 = 0;
    Reserved2 = 0;
}

void DA3OrvelDbObj::AssignBase(const DA3OrvelObj* source) {
    if (source == nullptr) {
        return;
    }
    // The qualified call is needed: a plain Assign would run the row class's override, which
    // itself begins with AssignBase, and recurse without end.
    DA3OrvelObj::Assign(source);
    // A source that is only a DA3OrvelObj leaves these five members as they were.
    if (const auto* db = dynamic_cast<const DA3OrvelDbObj*>(source)) {
        RecordId = db->RecordId;
        TAPAHTUMA = db->TAPAHTUMA;
        ReadResult = db->ReadResult;
        Reserved1 = db->Reserved1;
        Reserved2 = db->Reserved2;
    }
}

} // namespace orvel
