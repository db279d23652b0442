/*
 * Clears and copies the row objects of four code registers in two steps each: the register's table
 * declaration handles the declared fields, and the base class handles the shared part. Clear runs
 * the declaration first, Assign the base first.
 */
#include "data/registers/register_objects_codes.h"

#include "data/registers/register_tables_codes.h"

namespace orvel {

void DO3Titteli::Clear() {
    TitteliDeclaration().Clear(*this);
    DA3OrvelDbObj::Clear();
}

void DO3Titteli::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    TitteliDeclaration().Assign(*this, source);
}

void DO3Toimehto::Clear() {
    ToimehtoDeclaration().Clear(*this);
    DA3OrvelDbObj::Clear();
}

void DO3Toimehto::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    ToimehtoDeclaration().Assign(*this, source);
}

// IsExpress has no line of its own here or in Assign; the declaration is the only place that can
// cover it.
void DO3Toimtapa::Clear() {
    ToimtapaDeclaration().Clear(*this);
    DA3OrvelDbObj::Clear();
}

void DO3Toimtapa::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    ToimtapaDeclaration().Assign(*this, source);
}

void DO3Myynpiiri::Clear() {
    MyynpiiriDeclaration().Clear(*this);
    DA3OrvelDbObj::Clear();
}

void DO3Myynpiiri::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    MyynpiiriDeclaration().Assign(*this, source);
}

} // namespace orvel
