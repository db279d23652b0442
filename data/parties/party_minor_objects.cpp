#include "data/parties/party_minor_objects.h"

#include "data/parties/party_tables.h"

namespace orvel {

void DO3Sidoshenk::Init() {
    Title.reset();
}

void DO3Sidoshenk::Clear() {
    SidoshenkDeclaration().Clear(*this);
    DA3OrvelDbObj::Clear();
}

void DO3Sidoshenk::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    SidoshenkDeclaration().Assign(*this, source);
}

void DO3Sidoslaji::Clear() {
    SidoslajiDeclaration().Clear(*this);
    DA3OrvelDbObj::Clear();
}

void DO3Sidoslaji::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    SidoslajiDeclaration().Assign(*this, source);
}

void DO3Sidoslomake::Clear() {
    SidoslomakeDeclaration().Clear(*this);
    DA3OrvelDbObj::Clear();
}

void DO3Sidoslomake::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    SidoslomakeDeclaration().Assign(*this, source);
}

void DO3Postlista::Clear() {
    PostlistaDeclaration().Clear(*this);
    DA3OrvelDbObj::Clear();
}

void DO3Postlista::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    PostlistaDeclaration().Assign(*this, source);
}

void DO3Sidoskom::Clear() {
    SidoskomDeclaration().Clear(*this);
    DA3OrvelDbObj::Clear();
}

void DO3Sidoskom::Assign(const DA3OrvelObj* source) {
    AssignBase(source);
    SidoskomDeclaration().Assign(*this, source);
}

} // namespace orvel
