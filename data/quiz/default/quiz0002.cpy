QUIZCOPYRIGHT V1.00
1,Sample questions
2,Written for the development build
