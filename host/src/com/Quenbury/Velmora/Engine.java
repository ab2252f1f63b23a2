package com.Quenbury.Velmora;

import com.Quenbury.Tavrel.Core.AppUtils;
import com.Quenbury.desktop.Desktop;
import com.Quenbury.desktop.Reminders;
import java.net.URISyntaxException;
import java.nio.file.Path;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/** The desktop host: it loads the native core and lends it the main thread until the window is closed. */
public final class Engine {
    /** Longer than the last frame and the goodbye take, which save the game and set the reminders. */
    private static final long SECONDS_TO_END = 10;

    private static final CountDownLatch ENDED = new CountDownLatch(1);

    private Engine() {}

    /** Returns the exit status. */
    static native int run(String assetsDir);

    /** Ends the game as closing its window does, from any thread. */
    public static native void requestExit();

    /** Called by the core after its last frame, while it can still do the work of a callback. */
    static void onClosing() {
        SocialManager.OnApplicationExit();
    }

    /** The core's way to a web page; only http and https addresses reach here. */
    static boolean openUrl(String address) {
        Desktop.browse(address);
        return true;
    }

    private static void endAndWait() {
        if (ENDED.getCount() == 0)
            return;
        requestExit();
        try {
            if (!ENDED.await(SECONDS_TO_END, TimeUnit.SECONDS))
                System.err.println("Velmora did not end in time");
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        }
    }

    /** Arguments: [LIBRARY [ASSETS]]; by default both are where the build leaves them, seen from this jar. */
    public static void main(String[] args) throws URISyntaxException {
        Path jar = Path.of(Engine.class.getProtectionDomain().getCodeSource().getLocation().toURI());
        Path library = args.length > 0 ? Path.of(args[0]) : jar.resolveSibling("libvelmora.so");
        Path assets = args.length > 1 ? Path.of(args[1]) : jar.resolveSibling("../data/assets");

        try {
            System.load(library.toAbsolutePath().toString());
        } catch (UnsatisfiedLinkError error) {
            System.err.println("Velmora cannot start: " + error.getMessage());
            System.exit(1);
        }
        Reminders.reportDue();
        // A signal to end the machine ends the game first, as closing its window does: the machine would otherwise
        // tear down the core's statics under the game's thread, which goes on with its frame.
        Runtime.getRuntime().addShutdownHook(new Thread(Engine::endAndWait, "end-the-game"));
        int status;
        try {
            status = run(assets.toAbsolutePath().normalize().toString());
            AppUtils.finish();
        } finally {
            ENDED.countDown();
        }
        System.exit(status);
    }
}
