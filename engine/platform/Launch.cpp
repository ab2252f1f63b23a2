// The way in for the Java host.
#include <cstdio>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Immortal.h"
#include "engine/core/Trace.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Settings.h"
#include "engine/java/Java.h"
#include "engine/java/Jni.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

constexpr Size kWindowSize{480, 852};

int refuse(const std::string& reason) {
    std::fprintf(stderr, "Velmora cannot start: %s.\n", reason.c_str());
    return EXIT_FAILURE;
}

/// The Java side answers with its exit callback, whose posted work still needs to be done.
void sayGoodbye() {
    java::callVoid("com/Quenbury/Velmora/Engine", "onClosing");
    scheduler().runPosted();
    settings().flush();
    audio().end();
}

int runGame(Application& application, const std::string& assetsFolder) {
    const std::string dataPath = DataFolder::defaultPath();
    if (const auto problem = immortal<DataFolder>().claim(dataPath)) return refuse(*problem);
    const Screen::Opened screen = Screen::openWindow("Velmora", kWindowSize, application.glContextAttributes());
    if (const auto* problem = std::get_if<std::string>(&screen)) return refuse(*problem);
    trace("window");
    if (!settings().open(dataPath + "/settings.db"))
        return refuse("the settings in " + dataPath + " cannot be written");

    files().setPackageRoot(assetsFolder);
    files().setWritablePath(dataPath);
    audio().openDevice();  // without one the game plays silently
    // The design area follows from the shape that was asked for, whatever size the window manager has granted.
    director().setFrameSize(kWindowSize);
    if (!application.applicationDidFinishLaunching()) return refuse("the game did not finish launching");

    MainLoop(application, *std::get<Screen*>(screen)).run();
    sayGoodbye();
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace engine

/// Runs the game on the calling thread until its window is closed, and returns the process's exit status.
extern "C" JNIEXPORT jint JNICALL Java_com_Quenbury_Velmora_Engine_run(JNIEnv* env, jclass, jstring assetsFolder) {
    using namespace engine;
    auto& application = immortal<std::unique_ptr<Application>>() = createApplication();
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) == JNI_OK) java::setJavaVM(vm);
    return runGame(*application, java::toNative(env, assetsFolder));
}

/// Ends `run` as closing the window does. Safe on any thread.
extern "C" JNIEXPORT void JNICALL Java_com_Quenbury_Velmora_Engine_requestExit(JNIEnv*, jclass) {
    engine::scheduler().post([] { engine::director().end(); });
}
