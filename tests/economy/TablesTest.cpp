/*
 * Feeds small XML texts and the shipped asset files to the table reader and checks both the
 * records that come out and the messages that get logged. Most tests go straight to
 * XMLSerializationMaster with a record type whose Fields() list ties cell names to members. The
 * two loading tests run TableDataManager over a folder instead and look at its static lists, which
 * are shared by the whole process, so each ends with Release. Where messages matter, the
 * LogCapture is created before the read it is to observe.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <fstream>
#include <map>
#include <set>

#include "LogCapture.h"
#include "TempDir.h"
#include "economy/TableDataManager.h"
#include "economy/XMLSerializationMaster.h"
#include "platform/storage/Resources.h"

using namespace Economy;

namespace {

// Puts the rows inside the root element that the second argument names, so a test writes nothing
// but its rows.
std::vector<DailyTaskTableData> Read(const std::string& rows) {
    return XMLSerializationMaster::Serialization<DailyTaskTableData>("<Table>" + rows + "</Table>",
                                                                     "Table");
}

TEST(TablesTest, CellsAreFoundByNameInAnyOrderAndUnknownCellsAreIgnored) {
    // The second row is an element R, not Row, and still counts: the rows are the children of
    // Table whatever they are called. The comment between them makes no row, hence two records.
    const auto rows = Read(
        "<Row><desc>Win 3</desc><needCount>3</needCount><type>1</type><id>7</id>"
        "<colour>red</colour><targetItemType>1</targetItemType><refreshCycle>86400000000"
        "</refreshCycle></Row>"
        "<!-- a note --><R><id>8</id><type>5</type></R>");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].mBaseID, 7);
    EXPECT_EQ(rows[0].mTaskType, eTaskType::win);
    EXPECT_EQ(rows[0].mTargetItemType, ResourceType::None);
    EXPECT_EQ(rows[0].mNeedCount, 3);
    // 86400000000 is far above 2147483647, so this fails if the cell ever passes through a 32-bit
    // integer.
    EXPECT_EQ(rows[0].mRefreshCycle, 86400000000LL);
    EXPECT_EQ(rows[0].mDesc, "Win 3");
    EXPECT_EQ(rows[1].mTaskType, eTaskType::useLuckTurn);
}

TEST(TablesTest, BadCellsAndUnmatchedRowsAreLoggedAndReadingGoesOn) {
    PlatformTest::LogCapture log;
    const auto rows = Read(
        "<Row><colour>red</colour></Row>"                               // row 0: nothing known
        "<Row><id>2</id><needCount>abc</needCount><icon></icon></Row>"  // row 1
        "<Row><id> 3 </id><needCount>12.5</needCount></Row>");          // row 2
    // Three rows go in and two come out, because row 0 matched nothing and is dropped. From here
    // on rows[0] is table row 1, while the log messages keep counting the rows of the table.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(log.Contains("table row 0 matches no field"));
    EXPECT_EQ(rows[0].mBaseID, 2);
    // The cell "abc" costs only its own field: needCount keeps its default 0 and the id of the
    // same row is still taken.
    EXPECT_EQ(rows[0].mNeedCount, 0);
    EXPECT_TRUE(
        log.Contains("table error in row 1: the value \"abc\" of needCount is not a Int32"));
    // The blanks around " 3 " do not make it a bad number. The "12.5" in the same row is refused
    // and logged, not cut down to 12.
    EXPECT_EQ(rows[1].mBaseID, 3);
    EXPECT_TRUE(log.Contains("row 2: the value \"12.5\" of needCount"));
}

struct Money {
    float mValue = 0;
    std::int64_t mBig = 0;
    // The list that tells the reader which cell fills which member. It is built on the first call
    // and handed out by reference afterwards.
    static const std::vector<XMLAttribute<Money>>& Fields() {
        static const std::vector<XMLAttribute<Money>> f{
            XMLAttribute<Money>::Float("value", &Money::mValue),
            XMLAttribute<Money>::Integer("big", &Money::mBig, "Int64")};
        return f;
    }
};

TEST(TablesTest, DecimalsReadWithAPointWhateverTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The text setlocale returns may be overwritten by the next call to it, so it is copied before
    // the locale is changed.
    const std::string saved = old ? old : "C";
    // When the locale is not installed, setlocale returns null and changes nothing; the test then
    // still runs, under the locale it started with.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a comma locale, when the machine has one
    const auto rows = XMLSerializationMaster::Serialization<Money>(
        "<Table><r><value>1.5</value><big>9000000000</big></r></Table>", "Table");
    // Put back before the first ASSERT, which leaves the test when it fails and would otherwise
    // leave the comma locale on for later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FLOAT_EQ(rows[0].mValue, 1.5f);
    EXPECT_EQ(rows[0].mBig, 9000000000LL);
}

TEST(TablesTest, MissingOrBrokenTablesGiveEmptyListsWithAnError) {
    PlatformTest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Xml");
    // The first text lacks its closing Table tag, so it is no XML at all. The second is well
    // formed but has the wrong root, which must give a different message.
    const struct {
        const char* name;
        const char* text;
        const char* logged;
    } cases[] = {
        {"DialyTaskTable", "<Table><Row><id>1</id></Row>", "not well formed"},
        {"AchievementTaskTable", "<Sheet><Row><id>1</id></Row></Sheet>", "has no element Table"},
    };
    for (const auto& c : cases) {
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before Load opens it.
        std::ofstream(dir.path() / "Xml" / (std::string(c.name) + ".xml")) << c.text;
    }
    PlatformTest::LogCapture log;
    Platform::Resources resources(dir.path());
    // Three leftover records make the check below mean something: the list is empty afterwards
    // only if a failed load clears what was there.
    TableDataManager::mDialyTaskTableData.resize(3);
    TableDataManager::Instance().Load(resources);
    EXPECT_TRUE(TableDataManager::mDialyTaskTableData.empty());
    EXPECT_TRUE(TableDataManager::mAchievementTaskTableData.empty());
    EXPECT_TRUE(TableDataManager::mCashoutSettingTableData.empty());  // no file at all
    for (const auto& c : cases)
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    EXPECT_TRUE(log.Contains("Xml/CoinCashOutTable"));
    EXPECT_TRUE(TableDataManager::LoadAssetXml(resources, "") == std::nullopt);
    TableDataManager::Release();
}

// The shipped tables: they read without a single logged problem and hold what the game needs.
TEST(TablesTest, ShippedTablesAreCompleteAndConsistent) {
    PlatformTest::LogCapture log;
    Platform::Resources resources(SOLITAIRE_ASSETS_DIR);
    TableDataManager::Instance().Load(resources);
    // rfind with position 0 can match only at the very start, so this refuses lines that begin
    // with "error" and lets other lines through, even if they contain the word further on.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;

    const auto& daily = TableDataManager::mDialyTaskTableData;
    std::set<eTaskType> kinds;
    std::set<int> ids;
    for (const auto& d : daily) {
        kinds.insert(d.mTaskType);
        EXPECT_TRUE(ids.insert(d.mBaseID).second) << "duplicate daily id " << d.mBaseID;
        EXPECT_GT(d.mNeedCount, 0) << d.mBaseID;
        EXPECT_FALSE(d.mDesc.empty()) << d.mBaseID;
    }
    for (eTaskType k :
         {eTaskType::win, eTaskType::get, eTaskType::cost, eTaskType::loginDays,
          eTaskType::useLuckTurn, eTaskType::onLineGift, eTaskType::getEveryReward,
          eTaskType::getSkin, eTaskType::finishEveryTask, eTaskType::finishAllDailyTask})
        EXPECT_TRUE(kinds.count(k)) << "no daily task of type " << static_cast<int>(k);
    // The loop above asks for at least one task of each kind; of this kind there must be exactly
    // one.
    EXPECT_EQ(std::count_if(daily.begin(), daily.end(),
                            [](const auto& d) { return d.mTaskType == eTaskType::useLuckTurn; }),
              1);

    const auto& ach = TableDataManager::mAchievementTaskTableData;
    // Holds pointers into the manager's static list, so that list must not change while the map is
    // in use.
    std::map<int, const AchievementTaskTableData*> byId;
    for (const auto& a : ach)
        EXPECT_TRUE(byId.emplace(a.mBaseID, &a).second) << "duplicate achievement " << a.mBaseID;
    // Walks each chain from its head, a row with mFirst 1, along mNextID. A chain ends at a next
    // id of 0 or at a row that names itself: a head pointing to 5, where row 5 points to 5, gives
    // links 2.
    int chains = 0;
    for (const auto& a : ach) {
        if (a.mFirst != 1) continue;
        ++chains;
        int links = 1;
        // Moves along with the walk, so each link is compared with the one before it and not with
        // the head: 10, 30, 20 fails although 20 is above 10.
        int need = a.mNeedCount;
        for (int next = a.mNextID; next != 0; ++links) {
            // Must stop the test, because byId[next] on an unknown id would insert a null pointer
            // that the next lines dereference.
            ASSERT_TRUE(byId.count(next)) << "broken chain at " << next;
            const auto* n = byId[next];
            EXPECT_EQ(n->mTaskType, a.mTaskType);
            EXPECT_GT(n->mNeedCount, need) << "a chain's needs grow";
            need = n->mNeedCount;
            next = n->mNextID == n->mBaseID ? 0 : n->mNextID;
        }
        EXPECT_GE(links, 2) << a.mBaseID;
    }
    EXPECT_GE(chains, 3);

    const auto& cash = TableDataManager::mCashoutSettingTableData;
    std::set<std::string> countries;
    for (std::size_t i = 0; i < cash.size(); ++i) {
        // Ids have to run 0, 1, 2 and so on in file order, so an id doubles as the position in the
        // list.
        EXPECT_EQ(cash[i].mBaseID, static_cast<int>(i));
        countries.insert(cash[i].mCountryName);
    }
    EXPECT_GE(countries.size(), 3u);
    auto copy = cash.front();
    // Equal addresses show that both calls give the same object and not a fresh one each time.
    EXPECT_EQ(&copy.GetCashOutData(), &copy.GetCashOutData());
    EXPECT_FLOAT_EQ(copy.GetCashOutData().mCash, static_cast<float>(copy.mCash));
    TableDataManager::Release();
}

}  // namespace

namespace {

// A record with list cells: a list of rewards split at '|', and the second part of a "w,h".
struct Bundle {
    std::vector<std::int32_t> mRewards;
    std::vector<std::string> mNames;
    // No cell below holds -1, so finding it after the read proves the field was left alone.
    std::int32_t mHeight = -1;
    std::int32_t mId = 0;
    static const std::vector<XMLAttribute<Bundle>>& Fields() {
        // The first argument is the cell's name, and the type name is the one quoted in "is not a
        // Int32". Part wraps another field, splits the cell at ',' and passes on the part with the
        // given index, counted from 0, so "4,7" gives 7. Its last argument is the field name used
        // in the log.
        static const std::vector<XMLAttribute<Bundle>> f{
            XMLAttribute<Bundle>::Integer("id", &Bundle::mId, "Int32"),
            XMLAttribute<Bundle>::List("rewards", &Bundle::mRewards, '|', "Int32", "mRewards"),
            XMLAttribute<Bundle>::List("names", &Bundle::mNames, ';', "String", "mNames"),
            XMLAttribute<Bundle>::Part(
                XMLAttribute<Bundle>::Integer("size", &Bundle::mHeight, "Int32"), ',', 1,
                "mHeight")};
        return f;
    }
};

TEST(TablesTest, ListCellsAreSplitIntoTheirListOrGiveThePartTheirFieldAsks) {
    PlatformTest::LogCapture log;
    const auto rows = XMLSerializationMaster::Serialization<Bundle>(
        "<Table>"
        "<Row><id>1</id><rewards>10|20|30</rewards><names>gold;cash</names><size>4,7</size></Row>"
        "<Row><id>2</id><rewards>15</rewards><names>gold</names><size>9</size></Row>"
        "<Row><id>3</id><rewards>0</rewards><names></names><size>1,,3</size></Row>"
        "<Row><id>4</id><rewards>5|x|6</rewards></Row>"
        "</Table>",
        "Table");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].mRewards, (std::vector<std::int32_t>{10, 20, 30}));
    EXPECT_EQ(rows[0].mNames, (std::vector<std::string>{"gold", "cash"}));
    EXPECT_EQ(rows[0].mHeight, 7);
    // Without the split character the whole cell is the one part.
    EXPECT_EQ(rows[1].mRewards, (std::vector<std::int32_t>{15}));
    EXPECT_EQ(rows[1].mNames, (std::vector<std::string>{"gold"}));
    EXPECT_EQ(rows[1].mHeight, -1) << "no second part: the default stays";
    EXPECT_TRUE(log.Contains("table field mHeight, row 1: size has no part 1"));
    // "0" and an empty cell leave a list unset; an empty part leaves its field alone.
    EXPECT_TRUE(rows[2].mRewards.empty());
    EXPECT_TRUE(rows[2].mNames.empty());
    // Empty parts count: "1,,3" has the parts "1", "" and "3", so part 1 is the empty one. Were
    // empty parts skipped, this would read 3.
    EXPECT_EQ(rows[2].mHeight, -1);
    // A part that does not convert is logged and the others are kept.
    EXPECT_EQ(rows[3].mRewards, (std::vector<std::int32_t>{5, 6}));
    // The message quotes the part that failed, "x", and not the whole cell "5|x|6".
    EXPECT_TRUE(log.Contains("row 3: the value \"x\" of rewards"));
}

}  // namespace
