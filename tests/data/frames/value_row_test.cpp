/*
 * Checks how ValueRow clears and copies rows whose plain values sit in a separate struct and whose
 * references are owned pointers. A short chain of test classes, a child on a parent on the common
 * base, shows which level handles which member, and the target row counts how often it is copied
 * into. FillChild sets values unlike the defaults, so a skipped member is noticed.
 */
#include "data/frames/value_row.h"
#include "data/registers/register_objects_refs.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>

namespace orvel {
namespace {

// A referenced row that counts the copies made into it.
class ValueRowTarget : public DA3OrvelDbObj, public DO3RefFunctions<ValueRowTarget> {
public:
    void Clear() override {
        Text.clear();
        DA3OrvelDbObj::Clear();
    }
    // The counter goes up for any source, even one of another class, so it counts calls and not
    // copied texts.
    void Assign(const DA3OrvelObj* source) override {
        AssignBase(source);
        ++assigned;
        if (const auto* s = dynamic_cast<const ValueRowTarget*>(source))
            Text = s->Text;
    }
    QString Text;
    int assigned = 0;
};

// The initialisers are what Clear restores: Rate goes back to 1.5 and not to 0.
struct ValueRowParentValues {
    QString Name;
    double Rate = 1.5;
};

class ValueRowParent : public ValueRow<ValueRowParent, ValueRowParentValues> {
public:
    // Names the owned pointers that ValueRow clears and copies; a new pointer member has to be
    // added here to take part.
    static auto References() { return OwnedReferences(&ValueRowParent::First, &ValueRowParent::Second); }
    std::unique_ptr<ValueRowTarget> First;
    std::unique_ptr<ValueRowTarget> Second;
};

struct ValueRowChildValues {
    int Count = 7;
};

// Adds values and no references of its own: the parent's are its parent's step.
class ValueRowChild : public ValueRow<ValueRowChild, ValueRowChildValues, ValueRowParent> {};

class ValueRowOther : public DA3OrvelDbObj {
public:
    void Assign(const DA3OrvelObj* source) override { AssignBase(source); }
};

// Leaves Second null, which the tests need for their null-reference checks.
void FillChild(ValueRowChild& row) {
    row.RecordId = 41;
    row.Name = QStringLiteral("Nimi");
    row.Rate = 24;
    row.Count = 3;
    ValueRowTarget::EnsureRef(row.First)->Text = QStringLiteral("eka");
    row.First->RecordId = 5;
}

TEST(ValueRow, ClearEmptiesValuesAndKeepsReferenceObjects) {
    ValueRowChild row;
    FillChild(row);
    row.Clear();
    EXPECT_EQ(row.RecordId, 0);
    EXPECT_TRUE(row.Name.isEmpty());
    EXPECT_EQ(row.Rate, 1.5);
    EXPECT_EQ(row.Count, 7);
    ASSERT_TRUE(row.First) << "an existing reference object is kept";
    EXPECT_EQ(row.First->RecordId, 0);
    EXPECT_TRUE(row.First->Text.isEmpty());
    EXPECT_FALSE(row.Second) << "a null reference stays null";
}

TEST(ValueRow, AssignCopiesValuesAndEveryReferenceOnce) {
    ValueRowChild source;
    FillChild(source);
    ValueRowChild copy;
    ValueRowTarget::EnsureRef(copy.Second)->Text = QStringLiteral("vanha");
    copy.Assign(&source);
    EXPECT_EQ(copy.RecordId, 41);
    EXPECT_EQ(copy.Name, "Nimi");
    EXPECT_EQ(copy.Rate, 24);
    EXPECT_EQ(copy.Count, 3);
    ASSERT_TRUE(copy.First);
    EXPECT_EQ(copy.First->RecordId, 5);
    EXPECT_EQ(copy.First->Text, "eka");
    EXPECT_EQ(copy.First->assigned, 1) << "a parent's reference is copied by the parent only";
    ASSERT_TRUE(copy.Second) << "the source's null reference clears the object, never frees it";
    EXPECT_TRUE(copy.Second->Text.isEmpty());
}

TEST(ValueRow, AssignFromAnotherClassTakesOnlyWhatBothShare) {
    ValueRowChild child;
    FillChild(child);
    // Assigning a row to itself must leave its values and references intact.
    child.Assign(&child);
    EXPECT_EQ(child.Count, 3);
    EXPECT_EQ(child.First->Text, "eka");

    ValueRowOther other;
    other.RecordId = 12;
    // The two classes share just the base, so RecordId becomes 12 and the value structs stay as
    // they were.
    child.Assign(&other);
    EXPECT_EQ(child.RecordId, 12);
    EXPECT_EQ(child.Name, "Nimi");
    EXPECT_EQ(child.Count, 3);

    ValueRowParent parent;
    parent.Name = QStringLiteral("Toinen");
    child.Assign(&parent);
    EXPECT_EQ(child.Name, "Toinen") << "the parent's members come from a parent";
    EXPECT_EQ(child.Count, 3) << "the child's own members only from a child";
}

} // namespace
} // namespace orvel
