package com.Quenbury.Velmora;

import static java.nio.charset.StandardCharsets.UTF_8;

import com.Quenbury.desktop.Desktop;
import com.Quenbury.desktop.LocalNetwork;
import com.Quenbury.desktop.Reminders;
import java.io.IOException;
import java.net.URLEncoder;
import java.time.Duration;
import java.util.Arrays;
import java.util.Map;
import java.util.Optional;
import java.util.stream.Collectors;

/**
 * The social network, analytics and notifications of a desktop. A login is the local profile named by VELMORA_PROFILE,
 * or else by the system's user, and is remembered until the logout. All that a phone would send out goes to the log.
 */
public final class SocialManager {
    private static final String REMEMBERED_PROFILE = "social-profile";
    private static final String STORE_PAGE_PATH = "/store";

    private static Map<String, String> user = Map.of();
    private static boolean autoLoginStarted;
    // Counts logins and logouts, so that a login that has been overtaken by either can tell.
    private static int sessionChanges;

    private SocialManager() {}

    // Into the core, from any thread.

    static native void OnProceedeAfterFacebookDataUpdated();
    static native void setConnectionState(int state, boolean notify);
    static native void setLoginResult(boolean ok);
    static native void callupdateProfileData();
    static native void callExitScene();
    static native void OnApplicationExit();
    static native int[] getAllScores();
    static native void paymentCompleted(String productId);
    static native void fillInbox(String json);
    static native void sendMessagesToFriends(String json);
    static native void fillAppFriends(String json);
    static native void addAppFriendsData(String json);

    // The session.

    public static synchronized boolean isLoggedIn() {
        return !user.isEmpty();
    }

    public static boolean isFacebookLogedIn() {
        return isLoggedIn();
    }

    /** The backend is on this machine, so there is a way to it unless VELMORA_OFFLINE says otherwise. */
    public static boolean isNetworkAvailable() {
        return Desktop.setting("VELMORA_OFFLINE").isEmpty();
    }

    public static synchronized String getCurrentUserParam(String key) {
        return user.getOrDefault(key, "");
    }

    public static void login() {
        startLogin(profileName().orElse(System.getProperty("user.name")));
    }

    public static synchronized void logout() {
        ++sessionChanges;
        user = Map.of();
        Desktop.remember(REMEMBERED_PROFILE, "");
    }

    public static synchronized void ActivateAutoLogin() {
        autoLoginStarted = isNetworkAvailable() && Desktop.recall(REMEMBERED_PROFILE).isPresent();
        if (autoLoginStarted)
            login();
    }

    public static synchronized boolean getActivateAutoLogin() {
        return autoLoginStarted;
    }

    private static Optional<String> profileName() {
        return Desktop.setting("VELMORA_PROFILE").or(() -> Desktop.recall(REMEMBERED_PROFILE));
    }

    private static synchronized void startLogin(String name) {
        int attempt = ++sessionChanges;
        Desktop.later(Duration.ZERO, () -> {
            try {
                Map<String, String> signedIn = LocalNetwork.signIn(name);
                completeLogin(attempt, name, signedIn, LocalNetwork.friends(signedIn.get("token")));
            } catch (IOException | RuntimeException error) {
                failLogin(attempt, error);
            }
        });
    }

    private static synchronized void completeLogin(
            int attempt, String name, Map<String, String> signedIn, String friends) {
        if (attempt != sessionChanges)
            return;
        user = signedIn;
        Desktop.remember(REMEMBERED_PROFILE, name);

        // The steps that follow compare saves by the player's id and keep only the gifts of known friends.
        callupdateProfileData();
        fillAppFriends(friends);
        OnProceedeAfterFacebookDataUpdated();
    }

    private static synchronized void failLogin(int attempt, Exception error) {
        // Only the kind: a message may quote the token.
        Desktop.log("login failed", error.getClass().getSimpleName());
        if (attempt == sessionChanges)
            setLoginResult(false);
    }

    // Friends.

    public static void inviteFriends() {
        Desktop.log("invite");
    }

    /** There is no dialog to narrow the choice, so the request goes to all who are offered. */
    public static void showRequestDialog(String friendIds, String message, int type) {
        Desktop.log("request", friendIds, message, type);
        String ids = Arrays.stream(friendIds.split(","))
                             .filter(id -> id.matches("\\w+"))
                             .map(id -> '"' + id + '"')
                             .collect(Collectors.joining(","));
        Desktop.later(Duration.ZERO, () -> sendMessagesToFriends("{\"friends\":[" + ids + "],\"type\":" + type + "}"));
    }

    public static void postOnWall(String name, String caption, String description, String link, String picture) {
        Desktop.log("wall post", name, caption, description, link, picture);
    }

    // Analytics, notifications and the device.

    public static void logEventWithMapParam(String event, String pairs, String channel) {
        Desktop.log("event", channel, event, pairs);
    }

    public static void setScreen(String name) {
        Desktop.log("screen", name);
    }

    public static void setDevToDevUserData(String key, String value) {
        Desktop.log("user data", key, value);
    }

    public static void endAnalyticsSession() {
        Desktop.log("session ended");
    }

    public static void addNotification(String text, String flag, String id, String delaySeconds) {
        Desktop.log("notification", id, delaySeconds, flag, text);
        try {
            Reminders.add(text, flag, id, Long.parseLong(delaySeconds));
        } catch (NumberFormatException notADelay) {
            Desktop.log("notification without a delay", id);
        }
    }

    public static void cancelNotifiers() {
        Desktop.log("notifications cancelled");
        Reminders.cancelAll();
    }

    /** The game's page in the store, where players rate it: a setting, by default on the publisher's web host. */
    public static void showMarketRatePage() {
        String publisher = Desktop.setting("VELMORA_PUBLISHER_URL")
                                   .or(() -> Desktop.setting("VELMORA_BACKEND_URL"))
                                   .orElse(LocalNetwork.DEFAULT_ADDRESS)
                                   .replaceAll("/+$", "");
        String page = Desktop.setting("VELMORA_STORE_PAGE").orElse(publisher + STORE_PAGE_PATH);
        Desktop.log("rate page", page);
        // A setting may name anything; only a web page goes to the browser.
        if (page.startsWith("http://") || page.startsWith("https://"))
            Desktop.browse(page);
    }

    public static String getDeviceInfo() {
        return System.getProperty("os.name") + " " + System.getProperty("os.arch");
    }

    public static String getDeviceInfoInUrl() {
        return "&device=" + URLEncoder.encode(getDeviceInfo(), UTF_8);
    }
}
