// The names under which the Java side finds the callbacks.

#include "engine/java/Jni.h"
#include "social/JavaCallbacks.h"

using engine::java::toJava;
using engine::java::toNative;

extern "C" {

// The symbol spells out the Java package, class and method, which is how the virtual machine finds
// it. Renaming either side alone still builds, but the Java call then fails at run time.
JNIEXPORT void JNICALL Java_com_Quenbury_Velmora_SocialManager_OnProceedeAfterFacebookDataUpdated(JNIEnv*, jclass) {
    JavaCallbacks::OnProceedeAfterFacebookDataUpdated();
}

// The number goes on unchecked; its range is tested in JavaCallbacks before it becomes a session
// state.
JNIEXPORT void JNICALL Java_com_Quenbury_Velmora_SocialManager_setConnectionState(JNIEnv*, jclass, jint state,
                                                                                  jboolean notify) {
    JavaCallbacks::setConnectionState(state, notify);
}

JNIEXPORT void JNICALL Java_com_Quenbury_Velmora_SocialManager_setLoginResult(JNIEnv*, jclass, jboolean ok) {
    JavaCallbacks::setLoginResult(ok);
}

JNIEXPORT void JNICALL Java_com_Quenbury_Velmora_SocialManager_callupdateProfileData(JNIEnv*, jclass) {
    JavaCallbacks::callupdateProfileData();
}

JNIEXPORT void JNICALL Java_com_Quenbury_Velmora_SocialManager_callExitScene(JNIEnv*, jclass) {
    JavaCallbacks::callExitScene();
}

JNIEXPORT void JNICALL Java_com_Quenbury_Velmora_SocialManager_OnApplicationExit(JNIEnv*, jclass) {
    JavaCallbacks::OnApplicationExit();
}

// The result is built with the caller's own environment pointer and handed back directly, so this
// call is answered on the calling thread.
JNIEXPORT jintArray JNICALL Java_com_Quenbury_Velmora_SocialManager_getAllScores(JNIEnv* env, jclass) {
    return toJava(env, JavaCallbacks::getAllScores());
}

// The string is converted here, before any task is posted, because the environment pointer and the
// Java reference belong to this thread and this call.
JNIEXPORT void JNICALL Java_com_Quenbury_Velmora_SocialManager_paymentCompleted(JNIEnv* env, jclass,
                                                                                jstring productId) {
    JavaCallbacks::paymentCompleted(toNative(env, productId));
}

// The text is passed on unparsed, so unreadable JSON is not noticed on the Java thread.
JNIEXPORT void JNICALL Java_com_Quenbury_Velmora_SocialManager_fillInbox(JNIEnv* env, jclass, jstring json) {
    JavaCallbacks::fillInbox(toNative(env, json));
}

JNIEXPORT void JNICALL Java_com_Quenbury_Velmora_SocialManager_sendMessagesToFriends(JNIEnv* env, jclass,
                                                                                     jstring json) {
    JavaCallbacks::sendMessagesToFriends(toNative(env, json));
}

JNIEXPORT void JNICALL Java_com_Quenbury_Velmora_SocialManager_fillAppFriends(JNIEnv* env, jclass, jstring json) {
    JavaCallbacks::fillAppFriends(toNative(env, json));
}

JNIEXPORT void JNICALL Java_com_Quenbury_Velmora_SocialManager_addAppFriendsData(JNIEnv* env, jclass, jstring json) {
    JavaCallbacks::addAppFriendsData(toNative(env, json));
}

// This and the next export belong to another Java class, in the ads package, so their prefix
// differs from the rest.
JNIEXPORT void JNICALL Java_com_Quenbury_ads_AdsManager_onCompleteRewardedVideo(JNIEnv*, jclass) {
    JavaCallbacks::onCompleteRewardedVideo();
}

JNIEXPORT void JNICALL Java_com_Quenbury_ads_AdsManager_onShowSandboxAd(JNIEnv* env, jclass, jstring location) {
    JavaCallbacks::onShowSandboxAd(toNative(env, location));
}

}  // extern "C"
