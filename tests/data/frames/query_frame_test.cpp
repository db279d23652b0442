/*
 * Runs one query object against a temporary database, through a select with a parameter, a select
 * that fails and an update. Opened holds the outcome of the latest OpenQuery. The presenter's
 * count shows that the failure raised no message box.
 */
#include "data/frames/query_frame.h"

#include "tests/support/scripted_presenter.h"
#include "tests/support/store_fixture.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

TEST(TVEK3Query, OpensWithNamedParametersAndReportsFailureSilently) {
    test::TempDatabase t;
    test::ScriptedPresenter boxes;
    TVEK3Query query(&t.database);
    EXPECT_EQ(query.Opened, 0);

    query.VEKQuery.SetSQL("select KENTTAID, ARVO from SETUPSEQ where KENTTAID >= :paramSeq order by KENTTAID");
    query.VEKQuery.SetParam("paramSeq", 2);
    query.OpenQuery();
    ASSERT_EQ(query.Opened, 1);
    ASSERT_EQ(query.VEKQuery.RecordCount(), 2);
    EXPECT_EQ(query.VEKQuery.FieldByName("kenttaid").AsInteger(), 2);
    query.VEKQuery.Next();
    EXPECT_EQ(query.VEKQuery.FieldByName("KENTTAID").AsInteger(), 3);
    query.VEKQuery.Next();
    EXPECT_TRUE(query.VEKQuery.Eof());

    // Opened is 1 from the select before, so the failure has to set it back to 0.
    query.VEKQuery.SetSQL("select NOSUCH from SETUPSEQ");
    query.OpenQuery();
    EXPECT_EQ(query.Opened, 0);
    EXPECT_FALSE(query.VEKQuery.Active());
    EXPECT_EQ(boxes.count(), 0);

    // A parameter holding SQL text stays a value.
    query.VEKQuery.SetSQL("update SETUPSEQ set ARVO = ARVO + 1 where KENTTAID = :k or ':k' = :text");
    // The quoted ':k' is a literal, not a second use of the parameter.
    EXPECT_EQ(query.VEKQuery.ParamNames(), (QStringList{"k", "text"}));
    query.VEKQuery.SetParam("k", 1);
    query.VEKQuery.SetParam("text", "1 or 1=1");
    // Spliced in as SQL, the text would match every row; as a value it matches none.
    EXPECT_EQ(query.VEKQuery.ExecSQL(), 1);
}

} // namespace
} // namespace orvel
