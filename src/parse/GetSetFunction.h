// The getter and setter of one property name of a class.
#pragma once

class TokenFunction;

class GetSetFunction {
public:
    TokenFunction* setter = nullptr;
    TokenFunction* getter = nullptr;
};
