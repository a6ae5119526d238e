QUIZCOPYRIGHT V1.00
1,one
3,a\\b\nc
3,again
