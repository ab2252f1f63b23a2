package com.Quenbury.desktop;

import java.time.Instant;
import java.util.ArrayList;
import java.util.List;

/**
 * Local notifications of a desktop. The schedule is the file "notifications" in the data folder, one reminder a line:
 * its id, the second (since the epoch) when it is due, its flag ("true" or "false") and its text, separated by tabs.
 * Ids may repeat, and a reminder never replaces another. There is nobody to show a reminder to while the game is
 * closed, so at the next start those that came due in the meantime are written to the log and leave the schedule.
 */
public final class Reminders {
    private static final String FILE = "notifications";

    private Reminders() {}

    public static synchronized void add(String text, String flag, String id, long delaySeconds) {
        long due = Instant.now().getEpochSecond() + Math.max(0, delaySeconds);
        String line = String.join("\t", clean(id), Long.toString(due), clean(flag), clean(text));
        Desktop.rememberAtOnce(FILE, Desktop.recall(FILE).orElse("") + line + "\n");
    }

    public static synchronized void cancelAll() {
        Desktop.rememberAtOnce(FILE, "");
    }

    /** Logs what came due while the game was closed and keeps the rest. */
    public static synchronized void reportDue() {
        long now = Instant.now().getEpochSecond();
        List<String> waiting = new ArrayList<>();
        boolean cameDue = false;
        for (String line : Desktop.recall(FILE).orElse("").split("\n")) {
            String[] fields = line.split("\t", 4);
            if (fields.length < 4)
                continue;
            long due;
            try {
                due = Long.parseLong(fields[1]);
            } catch (NumberFormatException damaged) {
                continue;
            }
            if (due <= now) {
                Desktop.log("notification came due", fields[0], Instant.ofEpochSecond(due), fields[3]);
                cameDue = true;
            } else {
                waiting.add(line + "\n");
            }
        }
        if (cameDue)
            Desktop.rememberAtOnce(FILE, String.join("", waiting));
    }

    private static String clean(String field) {
        return field.replaceAll("\\p{Cntrl}", " ");
    }
}
