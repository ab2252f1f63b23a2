package com.Quenbury.Tavrel.Core;

import com.Quenbury.Velmora.Engine;
import com.Quenbury.desktop.Desktop;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/** Wiping and restarting the application. Both wait until the core has stopped, or it would write its data back. */
public final class AppUtils {
    private static volatile boolean clearRequested;
    private static volatile boolean restartRequested;

    private AppUtils() {}

    public static void clearApplicationData() {
        clearRequested = true;
    }

    public static void restartApplication() {
        restartRequested = true;
        Engine.requestExit();
    }

    /** Does what has been asked for. */
    public static void finish() {
        try {
            if (clearRequested)
                clear();
            if (restartRequested)
                relaunch();
        } catch (IOException | InterruptedException error) {
            System.err.println("Velmora could not start afresh: " + error);
        }
    }

    private static void clear() throws IOException {
        Path folder = Desktop.dataFolder();
        // A local backend keeps its accounts here too, and they are not the application's.
        Path backend = folder.resolve("backend");
        try (Stream<Path> files = Files.walk(folder)) {
            for (Path file : files.sorted(Comparator.reverseOrder()).toList()) {
                if (!file.equals(folder) && !file.startsWith(backend))
                    Files.delete(file);
            }
        }
    }

    /** Waits for the new process, so that whoever started this one keeps the backend running. */
    private static void relaunch() throws IOException, InterruptedException {
        ProcessHandle.Info self = ProcessHandle.current().info();
        List<String> command = new ArrayList<>(List.of(self.command().orElse("java")));
        self.arguments().ifPresent(arguments -> command.addAll(List.of(arguments)));

        // This process still holds the lock, but has finished with the data.
        Files.deleteIfExists(Desktop.dataFolder().resolve("game.lock"));
        new ProcessBuilder(command).inheritIO().start().waitFor();
    }
}
