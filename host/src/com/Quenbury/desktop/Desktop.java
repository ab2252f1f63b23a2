package com.Quenbury.desktop;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.time.Duration;
import java.time.Instant;
import java.time.temporal.ChronoUnit;
import java.util.Optional;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/** What the managers need of the machine: settings, the data folder, a log, and threads that are not the game's. */
public final class Desktop {
    private static final long MAX_LOG_BYTES = 1 << 20;

    // Two, so that an ad or a purchase does not wait for a login that is timing out.
    private static final ScheduledExecutorService WORKERS = Executors.newScheduledThreadPool(2, work -> {
        Thread thread = new Thread(work, "host-worker");
        thread.setDaemon(true);
        return thread;
    });

    private Desktop() {}

    public static Optional<String> setting(String variable) {
        return Optional.ofNullable(System.getenv(variable)).filter(value -> !value.isEmpty());
    }

    /** The same folder as the core's. */
    public static Path dataFolder() {
        Path home = absolutePath("HOME").orElse(Path.of(System.getProperty("user.home")));
        return absolutePath("XDG_DATA_HOME").orElse(home.resolve(".local/share")).resolve("velmora");
    }

    public static void later(Duration delay, Runnable work) {
        WORKERS.schedule(work, delay.toMillis(), TimeUnit.MILLISECONDS);
    }

    public static Optional<String> recall(String name) {
        try {
            return Optional.of(Files.readString(dataFolder().resolve(name))).filter(text -> !text.isEmpty());
        } catch (IOException missing) {
            return Optional.empty();
        }
    }

    /** An empty text forgets. */
    public static void remember(String name, String text) {
        try {
            Files.writeString(Files.createDirectories(dataFolder()).resolve(name), text);
        } catch (IOException error) {
            System.err.println("Cannot write " + name + ": " + error);
        }
    }

    /** Replaces the file in one step, so that a crash leaves the old text or the new. */
    public static void rememberAtOnce(String name, String text) {
        try {
            Path folder = Files.createDirectories(dataFolder());
            Path draft = Files.writeString(folder.resolve(name + ".new"), text);
            Files.move(
                    draft, folder.resolve(name), StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException error) {
            System.err.println("Cannot write " + name + ": " + error);
        }
    }

    /**
     * Opens a web page in the desktop's browser, and logs the address where there is none. True when a browser took
     * it.
     */
    public static boolean browse(String address) {
        boolean hasDisplay = setting("DISPLAY").or(() -> setting("WAYLAND_DISPLAY")).isPresent();
        if (hasDisplay) {
            try {
                new ProcessBuilder("xdg-open", address)
                        .redirectErrorStream(true)
                        .redirectOutput(ProcessBuilder.Redirect.DISCARD)
                        .start();
                log("browse", address);
                return true;
            } catch (IOException noOpener) {
                // Falls through to the log.
            }
        }
        log("browse: no browser for", address);
        return false;
    }

    /** Appends a line to "host.log", which stands in for the services that a phone would report to. */
    public static synchronized void log(String topic, Object... fields) {
        StringBuilder line = new StringBuilder(Instant.now().truncatedTo(ChronoUnit.SECONDS) + "\t" + topic);
        for (Object field : fields) line.append('\t').append(String.valueOf(field).replaceAll("\\p{Cntrl}", " "));

        try {
            Path file = Files.createDirectories(dataFolder()).resolve("host.log");
            if (Files.exists(file) && Files.size(file) > MAX_LOG_BYTES) {
                Files.move(file, file.resolveSibling("host.log.old"), StandardCopyOption.REPLACE_EXISTING);
            }
            Files.writeString(file, line.append('\n'), StandardOpenOption.CREATE, StandardOpenOption.APPEND);
        } catch (IOException error) {
            System.err.println("Cannot write host.log: " + error);
        }
    }

    private static Optional<Path> absolutePath(String variable) {
        return setting(variable).map(Path::of).filter(Path::isAbsolute);
    }
}
