package com.Quenbury.Velmora;

import com.Quenbury.desktop.Desktop;
import com.Quenbury.desktop.LocalNetwork;
import java.io.IOException;
import java.net.URI;
import java.net.http.HttpClient;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse.BodyHandlers;
import java.nio.file.Files;
import java.util.Arrays;
import java.util.concurrent.CompletableFuture;

/** The Java half of the test: the native half plays the game and asks this one to enter the callbacks. */
public final class JvmTest {
    private JvmTest() {}

    private static native boolean play(String home, String friendId);

    public static void main(String[] args) throws IOException {
        System.load(args[0]);
        String friendId = LocalNetwork.signIn("Finn").get("id");
        System.exit(play(Desktop.dataFolder().toString(), friendId) ? 0 : 1);
    }

    /** Enters a callback from another thread, and gives its result as text. */
    static String enter(String callback, String argument) {
        return CompletableFuture.supplyAsync(() -> call(callback, argument), work -> new Thread(work).start()).join();
    }

    private static String call(String callback, String argument) {
        switch (callback) {
            case "setConnectionState" -> SocialManager.setConnectionState(Integer.parseInt(argument), true);
            case "setLoginResult" -> SocialManager.setLoginResult(Boolean.parseBoolean(argument));
            case "callExitScene" -> SocialManager.callExitScene();
            case "OnApplicationExit" -> Engine.onClosing();
            case "paymentCompleted" -> SocialManager.paymentCompleted(argument);
            case "fillInbox" -> SocialManager.fillInbox(argument.isEmpty() ? null : argument);
            case "addAppFriendsData" -> SocialManager.addAppFriendsData(argument);
            case "getAllScores" -> {
                return Arrays.toString(SocialManager.getAllScores());
            }
            default -> throw new IllegalArgumentException(callback);
        }
        return "";
    }

    static String log() throws IOException {
        return Files.readString(Desktop.dataFolder().resolve("host.log"));
    }

    /** The status that a browser would be answered with for that address. */
    static String statusOf(String address) throws IOException, InterruptedException {
        HttpRequest request = HttpRequest.newBuilder(URI.create(address)).build();
        return Integer.toString(HttpClient.newHttpClient().send(request, BodyHandlers.discarding()).statusCode());
    }

    static String recall(String name) {
        return Desktop.recall(name).orElse("");
    }

    static boolean throwOnPurpose() {
        throw new IllegalStateException();
    }
}
