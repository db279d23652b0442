/*
 * Checks the base fields shared by the row objects, and the list that owns such objects. The row
 * tests fill the fields with distinct numbers and look at what clearing or copying leaves behind.
 * The list tests hand each row a pointer to a counter in the test, so the count tells when an
 * object was destroyed and thereby who owned it at that moment. Tags tell the rows apart after
 * entries have shifted or moved between lists.
 */
#include "data/frames/object_list.h"
#include "data/frames/orvel_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace orvel {
namespace {

// Row class with an owned member, counting its destructions.
class CountedRow : public DA3OrvelDbObj {
public:
    // The counter is borrowed, so it has to outlive the row; with null the destruction goes
    // uncounted.
    explicit CountedRow(int* destroyed = nullptr, int tag = 0) : destroyed_(destroyed), tag_(tag) {}
    ~CountedRow() override {
        if (destroyed_ != nullptr) {
            ++*destroyed_;
        }
    }
    void Assign(const DA3OrvelObj* source) override { AssignBase(source); }
    int Tag() const { return tag_; }

private:
    int* destroyed_;
    int tag_;
};

// Serves as a copy source that is not a DA3OrvelDbObj.
class PlainObj : public DA3OrvelObj {};

// Gives the fields different numbers, so that a copy into the wrong field would show: base 10
// makes TILA 11 and Reserved2 16. ReadResult is 1 whatever the base.
void Fill(DA3OrvelDbObj& row, int base) {
    row.TILA = base + 1;
    row.VERSIO = base + 2;
    row.RecordId = base + 3;
    row.TAPAHTUMA = base + 4;
    row.ReadResult = 1;
    row.Reserved1 = base + 5;
    row.Reserved2 = base + 6;
}

TEST(OrvelObject, NewRowIsClearedAndClearResetsAll) {
    CountedRow row;
    EXPECT_EQ(row.TILA, 0);
    EXPECT_EQ(row.VERSIO, 0);
    EXPECT_EQ(row.RecordId, 0);
    EXPECT_EQ(row.TAPAHTUMA, 0);
    EXPECT_EQ(row.ReadResult, 0);
    EXPECT_EQ(row.Reserved1, 0);
    EXPECT_EQ(row.Reserved2, 0);

    // The fields must be non-zero first, or a Clear that did nothing would pass.
    Fill(row, 10);
    row.Clear();
    EXPECT_EQ(row.TILA, 0);
    EXPECT_EQ(row.VERSIO, 0);
    EXPECT_EQ(row.RecordId, 0);
    EXPECT_EQ(row.TAPAHTUMA, 0);
    EXPECT_EQ(row.ReadResult, 0);
    EXPECT_EQ(row.Reserved1, 0);
    EXPECT_EQ(row.Reserved2, 0);
}

TEST(OrvelObject, AssignBaseCopiesEveryBaseFieldFromRow) {
    CountedRow source;
    Fill(source, 10);
    CountedRow target;
    target.Assign(&source);
    EXPECT_EQ(target.TILA, 11);
    EXPECT_EQ(target.VERSIO, 12);
    EXPECT_EQ(target.RecordId, 13);
    EXPECT_EQ(target.TAPAHTUMA, 14);
    EXPECT_EQ(target.ReadResult, 1);
    EXPECT_EQ(target.Reserved1, 15);
    EXPECT_EQ(target.Reserved2, 16);
}

TEST(OrvelObject, AssignBaseFromPlainObjectCopiesStateOnly) {
    PlainObj plain;
    plain.TILA = 7;
    plain.VERSIO = 3;
    CountedRow target;
    // Base 100 keeps the target's own values apart from the source's 7 and 3, so RecordId 103
    // proves that it was left alone.
    Fill(target, 100);
    target.AssignBase(&plain);
    EXPECT_EQ(target.TILA, 7);
    EXPECT_EQ(target.VERSIO, 3);
    EXPECT_EQ(target.RecordId, 103);
    EXPECT_EQ(target.TAPAHTUMA, 104);
    EXPECT_EQ(target.ReadResult, 1);
}

TEST(OrvelObject, AssignWithoutSourceChangesNothing) {
    CountedRow row;
    Fill(row, 20);
    row.Assign(nullptr);
    row.AssignBase(nullptr);
    PlainObj plain;
    plain.TILA = 5;
    plain.Assign(nullptr);
    EXPECT_EQ(plain.TILA, 5);
    EXPECT_EQ(row.TILA, 21);
    EXPECT_EQ(row.RecordId, 23);
    EXPECT_EQ(row.Reserved2, 26);
}

TEST(ObjectList, ClearSkipsNullEntriesAndEmptiesList) {
    int destroyed = 0;
    CVEK3Oblist list;
    list.Add(std::make_unique<CountedRow>(&destroyed));
    // The null takes up an entry but has no object to destroy, hence two destructions for three
    // entries.
    list.Add(nullptr);
    list.Add(std::make_unique<CountedRow>(&destroyed));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(destroyed, 2);
}

TEST(ObjectList, DestructionDestroysItemsButNotTakenOnes) {
    int destroyed = 0;
    std::unique_ptr<DA3OrvelObj> kept;
    {
        CVEK3Oblist list;
        list.Add(std::make_unique<CountedRow>(&destroyed, 1));
        list.Add(std::make_unique<CountedRow>(&destroyed, 2));
        // Ownership passes to kept, and the second row moves down to index 0.
        kept = list.Take(0);
        EXPECT_EQ(list.Count(), 1);
        EXPECT_EQ(list.ItemAs<CountedRow>(0)->Tag(), 2);
    }
    // Only the row still in the list went with it; the taken one lives until kept is reset.
    EXPECT_EQ(destroyed, 1);
    kept.reset();
    EXPECT_EQ(destroyed, 2);
}

TEST(ObjectList, DeleteFirstOfThreeShiftsTheRest) {
    int destroyed = 0;
    CVEK3Oblist list;
    for (int tag = 1; tag <= 3; ++tag) {
        list.Add(std::make_unique<CountedRow>(&destroyed, tag));
    }
    list.Delete(0);
    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.ItemAs<CountedRow>(0)->Tag(), 2);
    EXPECT_EQ(list.ItemAs<CountedRow>(1)->Tag(), 3);

    // The null lands at index 2, which shows that Delete accepts an entry without an object.
    list.Add(nullptr);
    list.Delete(2);
    EXPECT_EQ(list.Count(), 2);
    // With two entries left, index 2 is one past the end. The failing calls must leave the count
    // as it was.
    EXPECT_THROW(list.Delete(2), std::out_of_range);
    EXPECT_THROW(list.Delete(-1), std::out_of_range);
    EXPECT_THROW(list.Take(2), std::out_of_range);
    EXPECT_EQ(list.Count(), 2);
}

TEST(ObjectList, AddAllMovesItemsAndLeavesSourceEmpty) {
    int destroyed = 0;
    {
        CVEK3Oblist target;
        target.Add(std::make_unique<CountedRow>(&destroyed, 1));
        {
            CVEK3Oblist source;
            source.Add(std::make_unique<CountedRow>(&destroyed, 2));
            source.Add(std::make_unique<CountedRow>(&destroyed, 3));
            // The source ends before the target does, so a row it still owned would raise the
            // counter too early.
            target.AddAll(std::move(source));
            EXPECT_EQ(source.Count(), 0);
        }
        EXPECT_EQ(destroyed, 0);
        ASSERT_EQ(target.Count(), 3);
        EXPECT_EQ(target.ItemAs<CountedRow>(1)->Tag(), 2);
        EXPECT_EQ(target.ItemAs<CountedRow>(2)->Tag(), 3);
        target.ItemAs<CountedRow>(2)->RecordId = 9; // still a live object
    }
    EXPECT_EQ(destroyed, 3);
}

TEST(ObjectList, AddAllFromItselfDoesNotDuplicate) {
    int destroyed = 0;
    {
        CVEK3Oblist list;
        list.Add(std::make_unique<CountedRow>(&destroyed));
        // Moving a list into itself must neither lose the row nor enter it twice, which would
        // destroy it twice.
        list.AddAll(std::move(list));
        EXPECT_EQ(list.Count(), 1);
    }
    EXPECT_EQ(destroyed, 1);
}

} // namespace
} // namespace orvel
