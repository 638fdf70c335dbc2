// Desktop host placeholder; replaced once the director exists.
int main() { return 0; }
