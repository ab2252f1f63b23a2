package com.Quenbury.desktop;

import static java.nio.charset.StandardCharsets.UTF_8;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.HttpURLConnection;
import java.net.URL;
import java.net.URLDecoder;
import java.net.URLEncoder;
import java.util.HashMap;
import java.util.Map;

/** The backend's stand-in for a social network, on which a name is a profile and all profiles are friends. */
public final class LocalNetwork {
    /** Where the backend listens unless a setting says otherwise. */
    public static final String DEFAULT_ADDRESS = "http://127.0.0.1:8642";
    private static final int TIMEOUT_MILLISECONDS = 10_000;
    private static final int MAX_ANSWER_BYTES = 4 << 20;

    private LocalNetwork() {}

    /** The user's parameters: "id", "name", "first_name", "picture" and "token". */
    public static Map<String, String> signIn(String name) throws IOException {
        HttpURLConnection connection = open("/Social/SignIn");
        connection.setDoOutput(true);
        try (OutputStream body = connection.getOutputStream()) {
            body.write(("name=" + URLEncoder.encode(name, UTF_8)).getBytes(UTF_8));
        }

        Map<String, String> user = new HashMap<>();
        for (String field : read(connection).split("&")) {
            String[] pair = field.split("=", 2);
            if (pair.length == 2)
                user.put(pair[0], URLDecoder.decode(pair[1], UTF_8));
        }
        if (!user.containsKey("id") || !user.containsKey("token"))
            throw new IOException("unreadable answer");
        user.put("first_name", name.split(" ", 2)[0]);
        return Map.copyOf(user);
    }

    /** A JSON array in the form that the core reads. */
    public static String friends(String token) throws IOException {
        HttpURLConnection connection = open("/Social/Friends");
        connection.setRequestProperty("X-Authorization", token);
        return read(connection);
    }

    private static HttpURLConnection open(String path) throws IOException {
        String address = Desktop.setting("VELMORA_BACKEND_URL").orElse(DEFAULT_ADDRESS).replaceAll("/+$", "");
        HttpURLConnection connection = (HttpURLConnection) new URL(address + path).openConnection();
        connection.setConnectTimeout(TIMEOUT_MILLISECONDS);
        connection.setReadTimeout(TIMEOUT_MILLISECONDS);
        connection.setInstanceFollowRedirects(false);
        return connection;
    }

    private static String read(HttpURLConnection connection) throws IOException {
        try (InputStream answer = connection.getInputStream()) {
            return new String(answer.readNBytes(MAX_ANSWER_BYTES), UTF_8);
        }
    }
}
