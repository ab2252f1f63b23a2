/*
 * Runs the game against a served folder and checks which resource packs it downloads, keeps,
 * mounts or refuses. A test first fills two places, the served folder and the game's own home,
 * with a JSON list and zip archives, and sets the network options before its first run(). Script
 * commands then drive the game to a scene, a node or a point in time. Reading a file through
 * files() shows which archive was mounted, because the stored and the served copies hold different
 * texts. The last two tests call the list parser and the loader directly.
 */
#include <zip.h>

#include "data/packs/ResourceEvents.h"
#include "data/packs/ResourcesController.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

constexpr auto kList = "config_resources.json";
constexpr auto kSplash = "until scene splash_scene";
// Eight attempts, five seconds apart.
constexpr auto kAllAttempts = "wait 45";

std::string listOf(const std::string& entries) { return R"({"resources":[)" + entries + "]}"; }

std::string entry(const std::string& name, int version) {
    return format(R"({"v":{"n":1,"d":%d},"name":"%s"})", version, name.c_str());
}

/// The game against a backend that serves the folder `served`.
class ResourcePacks : public GameTest {
protected:
    // The member served is built before this body runs, so its path already exists, and the option
    // is set before a test body can start the game.
    ResourcePacks() { options.packs = served.path(); }

    static void writePack(const TemporaryFolder& folder, const std::string& path, const char* file,
                          std::string_view text) {
        // The empty file has to exist first: ZIP_TRUNCATE drops an archive's old content but does
        // not create a file, which would take ZIP_CREATE.
        folder.write(path, "");
        zip_t* archive = zip_open((folder.path() / path).c_str(), ZIP_TRUNCATE, nullptr);
        // libzip does not copy the buffer and reads it in zip_close, so text must stay alive until
        // then. The 0 after the size keeps libzip from freeing it.
        zip_file_add(archive, file, zip_source_buffer(archive, text.data(), text.size(), 0), 0);
        zip_close(archive);
    }

    // Leaves home as an earlier download would: a list naming one pack with its version, and the
    // archive itself.
    void install(const std::string& name, int version, std::string_view text) {
        home.write(kList, listOf(entry(name, version)));
        writePack(home, name, "a.txt", text);
    }

    // A list that cannot be read gives "none", which equals no list, so a comparison fails instead
    // of reading an empty optional.
    std::string storedList() const { return files().read((home.path() / kList).string()).value_or("none"); }
    static bool offersRestart() { return Driver::requireNode("Button_reconnect").isVisible(); }

    TemporaryFolder served;
};

TEST_F(ResourcePacks, AFirstStartDownloadsAndMountsEveryPack) {
    // b.zip has no version and names a folder. That folder becomes the prefix of its files, so its
    // b.txt is read as extra/b.txt.
    const std::string list = listOf(entry("a.zip", 1) + R"(,{"name":"b.zip","folder":"extra/"})");
    served.write(kList, list);
    writePack(served, "a.zip", "a.txt", "one");
    writePack(served, "extra/b.zip", "b.txt", "two");

    run(kSplash);
    EXPECT_EQ(files().read("a.txt"), "one");
    EXPECT_EQ(files().read("extra/b.txt"), "two");
    EXPECT_EQ(storedList(), list);
    EXPECT_EQ(ResourcesController::getInstance()->getCurProgressLoadingFiles(), 100);
}

TEST_F(ResourcePacks, OnlyChangedOrDamagedPacksAreDownloadedAgain) {
    // same has equal versions and new goes from 1 to 2. bare has no stored version against a
    // served 0 and 0, which counts as equal. torn has equal versions too, so its broken archive
    // alone must cause the download.
    home.write(kList, listOf(entry("same.zip", 1) + "," + entry("new.zip", 1) + R"(,{"name":"bare.zip"},)" +
                             entry("torn.zip", 1)));
    served.write(kList, listOf(entry("same.zip", 1) + "," + entry("new.zip", 2) +
                               R"(,{"name":"bare.zip","v":{"n":0,"d":0}},)" + entry("torn.zip", 1)));
    for (const std::string name : {"same", "new", "bare", "torn"}) {
        // The file inside is named after its pack, so a read cannot hit another pack's file.
        writePack(home, name + ".zip", name.c_str(), "stored");
        writePack(served, name + ".zip", name.c_str(), "served");
    }
    // Must come after the loop, which writes a good torn.zip into home.
    home.write("torn.zip", "PK, but no archive");

    run(kSplash);
    EXPECT_EQ(files().read("same"), "stored");
    EXPECT_EQ(files().read("bare"), "stored");
    EXPECT_EQ(files().read("new"), "served");
    EXPECT_EQ(files().read("torn"), "served");
}

TEST_F(ResourcePacks, AnUpdateCountsOnlyOnceItsPackIsIn) {
    install("a.zip", 1, "old");
    served.write(kList, listOf(entry("a.zip", 2)));

    run("wait 30");
    // The eighth attempt comes 7 * 5 = 35 seconds after the first, so at 30 seconds the game is
    // still trying.
    EXPECT_FALSE(offersRestart());
    run("wait 15");
    // The new list is stored only once its pack has arrived. Stored earlier, it would show version
    // 2 on both sides at the next start, and the old pack would be kept.
    EXPECT_EQ(storedList(), listOf(entry("a.zip", 1)));

    writePack(served, "a.zip", "a.txt", "new");
    run("tap Button_reconnect");
    run(kSplash);
    EXPECT_EQ(files().read("a.txt"), "new");
    EXPECT_EQ(storedList(), listOf(entry("a.zip", 2)));
}

TEST_F(ResourcePacks, AListThatDoesNotParseIsAFailedAttempt) {
    install("a.zip", 1, "old");
    // The download itself succeeds here; the answer is just not a list, and it must not overwrite
    // the stored one.
    served.write(kList, "<html>Sign in to use this network</html>");

    run(kAllAttempts);
    EXPECT_TRUE(offersRestart());
    EXPECT_EQ(storedList(), listOf(entry("a.zip", 1)));
}

TEST_F(ResourcePacks, AListThatIsLostAfterTheLoginIsDownloadedAgain) {
    served.write(kList, "{}");
    // The listener drops itself after its first event, so one download is lost and the one after
    // the restart survives.
    Listener thief = events().listen(
        ResourceEvents::DOWNLOADED,
        [&](const Event& event) {
            files().removeFile(event.get<ResourceLoader>()->getTargetPath());
            thief.reset();
        },
        0);

    run("until node Button_reconnect; tap Button_reconnect");
    run(kSplash);
}

TEST_F(ResourcePacks, OfflineTheStoredPacksServeAndADamagedOneIsPassedOver) {
    install("a.zip", 1, "stored");
    // Replaces the list that install() wrote, so that it names the damaged pack as well.
    home.write(kList, listOf(entry("a.zip", 1) + "," + entry("torn.zip", 1)));
    home.write("torn.zip", "no archive");
    options.offline = true;

    run(kSplash);
    EXPECT_EQ(files().read("a.txt"), "stored");
}

TEST_F(ResourcePacks, OfflineADamagedListLeavesTheArchivesOnTheDiskMounted) {
    writePack(home, "a.zip", "a.txt", "top");
    writePack(home, "extra/b.zip", "b.txt", "below");
    // Thirty characters end right after the first "d": and before any pack name, so both archives
    // must be found by looking at the disk, subfolders included.
    home.write(kList, listOf(entry("a.zip", 1) + R"(,{"name":"b.zip","folder":"extra/"})").substr(0, 30));
    options.offline = true;

    run(kSplash);
    EXPECT_EQ(files().read("a.txt"), "top");
    EXPECT_EQ(files().read("extra/b.txt"), "below");
}

TEST_F(ResourcePacks, WithTheBackendDownAndAPackMissingARestartIsOfferedAtOnce) {
    install("a.zip", 1, "stored");
    home.write(kList, listOf(entry("a.zip", 1) + "," + entry("gone.zip", 1)));
    options.backendOff = true;

    // Three seconds are less than the five between two attempts, so the offer cannot have waited
    // for a second one.
    run("wait 3");
    EXPECT_TRUE(offersRestart());
    EXPECT_EQ(Driver::sceneName(), "resource_loading_scene");
}

TEST_F(ResourcePacks, AFirstStartOfflineWaitsForTheNetwork) {
    served.write(kList, "{}");
    options.offline = true;

    run("until node Button_reconnect");
    EXPECT_TRUE(Driver::requireNode("error").isVisible());
    run("network on; away 1");
    // The error goes once the network is back, before the button is tapped.
    EXPECT_FALSE(Driver::requireNode("error").isVisible());
    run("tap Button_reconnect");
    run(kSplash);
}

TEST_F(ResourcePacks, EntriesThatLeadOutOfTheWritableFolderAreRefused) {
    // Refused are an absolute folder, a folder that goes one down and two up, names with a slash
    // or an escaped backslash, a bare dot and an entry without a name. A plain name in a relative
    // folder stays.
    served.write(kList,
                 listOf(R"({"name":"a.zip","folder":"/tmp/"}, {"name":"a.zip","folder":"x/../../"}, {"name":"x/a.zip"},
                                  {"name":"x\\a.zip"}, {"name":".","folder":"."}, {"folder":"x/"}, {"name":"ok.zip","folder":"x/"})"));
    const auto list = ConfigResources::load(served.path() / kList);
    EXPECT_EQ(list->getJson(), listOf(R"({"name":"ok.zip","folder":"x/"})"));
}

TEST(ResourceLoader, AnUnknownSizeKeepsTheProgress) {
    ResourceLoader* loader = make<ResourceLoader>("a.zip", "a.zip");
    loader->onTaskProgress(25, 100);
    // A total of 0 gives nothing to divide by, so the 25 percent from 25 of 100 stays.
    loader->onTaskProgress(60, 0);
    EXPECT_EQ(loader->getProgress(), 25);
}

}  // namespace
