/*
 * Fills or empties an owned layout reference while the object behind it, once made, stays in
 * place, so pointers to it remain good.
 */
#include "data/registers/register_objects_layout.h"

#include "data/registers/register_tables_layout.h"
#include "data/registers/register_tables_numesarj.h"

namespace orvel {

DO3Lomake* DO3Lomake::EnsureRef(std::unique_ptr<DO3Lomake>& ref, std::int16_t kind) {
    if (!ref) {
        // kind counts only here: an object that already exists keeps its own TULOSTE.
        ref = std::make_unique<DO3Lomake>(kind);
    }
    return ref.get();
}

DO3Lomake* DO3Lomake::AssignRef(std::unique_ptr<DO3Lomake>& ref, const DA3OrvelObj* source, std::int16_t kind) {
    if (source != nullptr) {
        EnsureRef(ref, kind)->Assign(source);
    } else if (ref) {
        ref->Clear();
    }
    return ref.get();
}

} // namespace orvel
