#pragma once

#include <jni.h>

#include <string>
#include <vector>

/// What code at the JNI border needs. Texts cross it as real UTF-8, not in JNI's modified form.
namespace engine::java {

/// Makes this virtual machine the Java side of all calls and of the store plug-in.
void setJavaVM(JavaVM* vm);

/// Null reads as empty.
std::string toNative(JNIEnv* env, jstring text);
std::vector<std::string> toNative(JNIEnv* env, jobjectArray texts);

jstring toJava(JNIEnv* env, const std::string& text);
jobjectArray toJava(JNIEnv* env, const std::vector<std::string>& texts);
jintArray toJava(JNIEnv* env, const std::vector<int>& numbers);

}  // namespace engine::java
