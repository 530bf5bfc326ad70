/*
 * Builds the platform services in the order they depend on each other, publishes them through one
 * AppContext, then registers the entry and stage scenes and loads the first. From there GameEntry
 * drives the game, and the stage scene is loaded later by its game mode. The services belong to
 * Owned, while the context holds plain pointers to them. The destructor therefore stops the engine
 * and drops the process-wide objects before the services go.
 */
#include "boot/GameRuntime.h"

#include <filesystem>
#include <system_error>

#include "boot/AppFacade.h"
#include "boot/GameApp.h"
#include "boot/GameEntry.h"
#include "boot/GameMode.h"
#include "boot/LoadingScene.h"
#include "boot/LoadingUI.h"
#include "boot/ManagerOfManager.h"
#include "boot/SingleSceneManager.h"
#include "boot/StageVerticalMode.h"
#include "economy/GameData.h"
#include "economy/GameDataManager.h"
#include "economy/PersistentMaster.h"
#include "economy/TableDataManager.h"
#include "economy/TaskDataManager.h"
#include "frame/core/AppConfig.h"
#include "frame/core/Controller.h"
#include "frame/core/Facade.h"
#include "frame/core/StageMatching.h"
#include "frame/core/StoredDataNotices.h"
#include "frame/core/UpdateComponentManager.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/SystemDateTime.h"
#include "platform/device/SystemUrlOpener.h"
#include "platform/log/Log.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FolderLock.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "services/LanternTrackerCallbacks.h"
#include "services/MyLantern.h"
#include "settings/AnimationSettings.h"
#include "settings/GameSettings.h"
#include "settings/ResSettings.h"
#include "settings/Sound.h"
#include "settings/SoundSettings.h"
#include "settings/WindowSettings.h"
#include "view/AdjustRectTransformForSafeArea.h"

namespace Frame {

// Members are destroyed in reverse order of declaration, so each service must stand below those it
// refers to: the device services use the data folder, the dates and the opener, and go before
// them.
struct GameRuntime::Owned {
    // First, so that it is let go last, after every save of the shut-down.
    std::unique_ptr<Platform::FolderLock> lock;
    std::unique_ptr<Platform::DataFolder> data;
    std::unique_ptr<Platform::Preferences> prefs;
    std::unique_ptr<Platform::Resources> resources;
    std::unique_ptr<Platform::SystemDateTime> systemDates;
    std::unique_ptr<Platform::SystemUrlOpener> opener;
    std::unique_ptr<Platform::DeviceServices> device;
    std::unique_ptr<Platform::HttpClient> http;
    std::unique_ptr<Platform::AudioPlayer> audio;
};

GameRuntime::GameRuntime(Platform::Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)), owned_(std::make_unique<Owned>()) {}

GameRuntime::~GameRuntime() {
    // Comes first because the managers save on the way out and still need the installed context
    // and its services.
    engine_.Shutdown();
    // Erasing has to follow the shut-down, or its saves would write the records back.
    if (context_.eraseRecordsAtExit) EraseRecords(context_);
    ReleaseStatics();
    AppContext::Install(nullptr);
    // Let go by hand ahead of the remaining services, which follow when owned_ is destroyed.
    owned_->http.reset();
}

void GameRuntime::EraseRecords(AppContext& context) {
    if (context.prefs) {
        context.prefs->DeleteAll();
        context.prefs->Flush();
    }
    if (!context.data) return;
    std::error_code error;
    // If the folder cannot be opened, the iterator equals the end and nothing is removed.
    for (const auto& entry : std::filesystem::directory_iterator(context.data->root(), error)) {
        const std::string name = entry.path().filename().string();
        // At exit the folder lock is still held, as owned_ is released only after this call.
        if (name == AppConfig::kFileName || name == Platform::FolderLock::kFileName) continue;
        // Takes subfolders with their content; a failure goes into the error code, so the loop
        // carries on with the other entries.
        std::filesystem::remove_all(entry.path(), error);
    }
}

// Runs after the engine's shut-down in the destructor, when the components no longer need these
// objects. A new singleton, static table or flag of the game must be added here, or its state
// carries over into the next game started in the same process.
void GameRuntime::ReleaseStatics() {
    GameApp::Release();
    AppFacade::Release();
    Controller::Release();
    ManagerOfManager::Release();
    Economy::TableDataManager::Release();
    // These tables are static members, so releasing the instance does not empty them.
    Economy::TableDataManager::mAchievementTaskTableData.clear();
    Economy::TableDataManager::mDialyTaskTableData.clear();
    Economy::TableDataManager::mCashoutSettingTableData.clear();
    Economy::TaskDataManager::Release();
    Economy::GameDataManager::Release();
    Economy::GameData::isVertical = true;
    SingleSceneManager::Release();
    UpdateComponentManager::Release();
    Shell::GameSettings::Release();
    Shell::Sound::Release();
    Shell::SoundSettings::Release();
    Shell::ResSettings::Release();
    Shell::WindowSettings::Release();
    Shell::AnimationSettings::Release();
    Facade::ResetStatics();
    GameMode::ResetStatics();
    StageMatching::mMatchingEnd = false;
    StoredDataNotices::Release();
    Economy::PersistentMaster::Release();
    Platform::StorageHealth::Release();
    LoadingScene::loadSuccess = false;
    Services::MyLantern::Reset();
    Services::LanternTrackerCallbacks::cashMode = false;
}

// Gives false when the data folder cannot be ensured, when another copy holds it, or when the
// entry scene does not load. The lock is taken before the preferences are opened, so a second copy
// never touches the database.
bool GameRuntime::Start() {
    Owned& o = *owned_;
    o.data = std::make_unique<Platform::DataFolder>(options_.dataDir, options_.files);
    if (!o.data->Ensure()) return false;
    Platform::FolderLock::Result locked = Platform::FolderLock::Result::Unavailable;
    // Three outcomes: Busy refuses the start, Unavailable only warns and goes on unlocked, and
    // otherwise the lock is held until Owned is destroyed.
    o.lock = Platform::FolderLock::Acquire(o.data->root(), locked);
    if (locked == Platform::FolderLock::Result::Busy) {
        Platform::Log::Error(
            "the data folder {} is in use by another running copy of the game; this one does not "
            "start, so that neither overwrites the other's saves",
            o.data->root().string());
        return false;
    }
    // Temporaries are swept only under a held lock; without it, another copy could be in the
    // middle of writing one.
    if (locked == Platform::FolderLock::Result::Unavailable)
        Platform::Log::Warning("the data folder {} cannot be locked against a second copy",
                               o.data->root().string());
    else
        o.data->SweepTemporaries();
    // A damaged database never stops the start: it is set aside and play goes on with what
    // could be read from it.
    std::size_t recovered = 0;
    o.prefs = Platform::Preferences::OpenOrRecover(o.data->PathOf(Platform::Preferences::kFileName),
                                                   &prefsDamaged_, &recovered);
    // Told once in the game, when the table is up.
    if (prefsDamaged_)
        StoredDataNotices::Add(o.prefs.get(),
                               StoredDataNotices::PreferencesSetAside(recovered > 0));
    config_ = AppConfig::Load(o.data->PathOf(AppConfig::kFileName), options_.getenv);
    // Applied last, so a key present in both the file and these options ends with the value given
    // here.
    for (const auto& [k, v] : options_.config)
        config_.Set(k, v);
    o.resources = std::make_unique<Platform::Resources>(options_.assetsDir);
    // Which folder was taken matters when an install was moved or a build folder runs.
    Platform::Log::Debug("built-in resources from {}", options_.assetsDir.string());
    Platform::IDateTimeSource* dates = options_.dates;
    // A source passed in stays the caller's and must outlive the device services; only the system
    // one is owned here.
    if (dates == nullptr) {
        o.systemDates = std::make_unique<Platform::SystemDateTime>();
        dates = o.systemDates.get();
    }
    o.opener = std::make_unique<Platform::SystemUrlOpener>();
    o.device = std::make_unique<Platform::DeviceServices>(*o.data, *dates, *o.opener, engine_);
    // Moved out of the options, so a given transport serves a single Start; with none left, the
    // curl one is made.
    std::unique_ptr<Platform::IHttpTransport> transport = std::move(options_.transport);
    if (!transport) transport = std::make_unique<Platform::CurlTransport>();
    o.http = std::make_unique<Platform::HttpClient>(engine_, std::move(transport));
    // With audio off the pointer stays null, and so does the context's audio entry.
    if (options_.audio)
        o.audio =
            std::make_unique<Platform::AudioPlayer>(Platform::AudioPlayer::Opening::InBackground);

    // Filled by position, so the order must match the fields of AppContext. The pointers stay
    // valid only as long as this runtime and its Owned.
    context_ = AppContext{&engine_,       o.data.get(), o.prefs.get(), o.resources.get(),
                          o.device.get(), o.http.get(), o.audio.get(), &config_};
    // Must precede loading the entry scene, whose components may look the context up.
    AppContext::Install(&context_);

    auto& scenes = engine_.scenes();
    // The builder is only stored here and runs when the scene is loaded.
    scenes.Register(kEntryScene, [](Platform::Engine& engine) {
        Platform::GameObject& entry = engine.CreateObject(GameEntry::kObjectName);
        engine.CreateObject(GameEntry::kHostName, &entry);
        engine.CreateObject(Services::LanternTrackerCallbacks::kObjectName, &entry)
            .AddComponent<Services::LanternTrackerCallbacks>();
        // Added last, so that the host object and the tracker callbacks exist before GameEntry
        // does.
        entry.AddComponent<GameEntry>();
    });
    // A given builder replaces the default content entirely, the loading cover included.
    auto stage = options_.stageBuilder;
    if (!stage)
        stage = [](Platform::Engine& engine) {
            engine.CreateObject("SafeArea").AddComponent<AdjustRectTransformForSafeArea>();
            engine.CreateObject("LoadingScene").AddComponent<LoadingScene>();
        };
    // Only registered here; StageVerticalMode loads it by this name once its preferences are set
    // up.
    scenes.Register(StageVerticalMode::kStageScene, stage);
    scenes.SetEntryScene(kEntryScene);
    return scenes.LoadEntryScene();
}

}  // namespace Frame
